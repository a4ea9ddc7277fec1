#pragma once
/// The scenario catalog of an arena: the names of its scenario files, in the order
/// the set-up screen pages through them.

#include <string>
#include <utility>
#include <vector>

namespace varnholt::kestrane::core {

struct CatalogDefinition {
    void AddScenarioFile(std::string scenarioFile) { scenarioFiles.push_back(std::move(scenarioFile)); }

    std::vector<std::string> scenarioFiles;
};

}  // namespace varnholt::kestrane::core

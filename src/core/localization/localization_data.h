#pragma once
/// Texts as a list of key and text pairs, the shape a text bundle's tools write. The
/// tables read their JSON files directly and do not use it.

#include <string>
#include <utility>
#include <vector>

namespace varnholt::kestrane::core {

struct LocalizationItem {
    LocalizationItem(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
    std::string key;
    std::string value;
};

struct LocalizationData {
    std::vector<LocalizationItem> items;
};

}  // namespace varnholt::kestrane::core

#pragma once
/// Where the tests find the repository's content sources.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bake {

inline std::string ContentPath(const std::string& relative) {
    const char* root = std::getenv("KESTRANE_SOURCE_DIR");
    return (std::filesystem::path(root ? root : KESTRANE_SOURCE_DIR) / "content" / relative).string();
}

/// The content files under `folder` with `extension`, sorted.
inline std::vector<std::string> ContentFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPath(folder)))
        if (entry.path().extension() == extension)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace bake

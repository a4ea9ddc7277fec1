/*
 * Names the methods and answers questions about a request from the fields that the client fills
 * in.
 */
#include "stage/web/web_request.h"

#include <algorithm>
#include <cctype>

namespace stage {

std::string_view WebMethodName(WebMethod method) {
    switch (method) {
        case WebMethod::Get:
            return "GET";
        case WebMethod::Post:
            return "POST";
        case WebMethod::Put:
            return "PUT";
        case WebMethod::Delete:
            return "DELETE";
        case WebMethod::Head:
            return "HEAD";
    }
    return "GET";
}

// A failed request gives 1 as well. An unknown or zero length gives 0, which avoids the division;
// 50 of 200 bytes gives 0.25.
float WebRequest::Progress() const {
    if (done_)
        return 1.0f;
    if (!bytesExpected_ || *bytesExpected_ == 0)
        return 0.0f;
    return std::min(
        1.0f, static_cast<float>(static_cast<double>(bytesReceived_) / static_cast<double>(*bytesExpected_)));
}

// Finds nothing until the request is done, since the headers arrive with the rest of the answer.
// Names of different lengths do not match.
std::optional<std::string> WebRequest::Header(std::string_view name) const {
    auto same = [name](const std::string& other) {
        return std::equal(name.begin(), name.end(), other.begin(), other.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
        if (same(it->first))
            return it->second;
    return std::nullopt;
}

}  // namespace stage

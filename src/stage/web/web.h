#pragma once
/// Web requests on one stage. The transfers move on at the start of every frame,
/// whatever the time scale, and answers arrive then, on the main thread, in a later
/// frame than the request. When the stage quits, requests still running end with the
/// error "cancelled: the stage quit".

#include <memory>
#include <string>

#include "stage/web/web_client.h"
#include "stage/world/stage.h"

namespace stage {

class Web final : public Module {
public:
    explicit Web(Stage& stage) : stage_(stage), client_(stage.Log()) {}
    ~Web() override;

    std::shared_ptr<WebRequest> Send(WebMethod method, std::string url, WebRequestOptions options = {}) {
        return client_.Send(method, std::move(url), std::move(options));
    }
    std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {}) {
        return client_.Get(std::move(url), std::move(options));
    }
    std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                     WebRequestOptions options = {}) {
        return client_.Post(std::move(url), std::move(body), std::move(contentType), std::move(options));
    }
    std::size_t PendingCount() const { return client_.PendingCount(); }

    void BeginFrame() override;

private:
    Stage& stage_;
    WebClient client_;
};

}  // namespace stage

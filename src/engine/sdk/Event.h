#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace furrow {

// An event of an SDK object (an ad loaded, a video rewarded). Handlers run in subscription order;
// a handler may subscribe or unsubscribe others while the event is being raised.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void emit(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            entry.handler(args...);
        }
    }
    std::size_t handlerCount() const { return handlers_.size(); }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

} // namespace furrow

#pragma once
// Multicast callbacks: subscribers are kept in order and invoked only when there are any.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace wexo::platform {

template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler) {
        Token t = ++lastToken_;
        handlers_.push_back({t, std::move(handler)});
        return t;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    size_t SubscriberCount() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

    // A handler may unsubscribe itself (or others) while the callback runs.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& e : snapshot) {
            if (std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.token == e.token; }))
                e.handler(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace wexo::platform

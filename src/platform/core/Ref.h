#pragma once
#include <memory>

namespace tb {

// Liveness token owned by an entity or component; handles watch it so they read empty once
// their target is destroyed instead of dangling.
using LifeToken = std::shared_ptr<const char>;
using LifeWatch = std::weak_ptr<const char>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p, const LifeToken& token) : ptr_(p), watch_(token) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.rawUnchecked()), watch_(other.watch()) {}

    T* get() const { return watch_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

    T* rawUnchecked() const { return ptr_; }
    const LifeWatch& watch() const { return watch_; }

private:
    T* ptr_ = nullptr;
    LifeWatch watch_;
};

}  // namespace tb

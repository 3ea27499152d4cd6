#pragma once
// Whether the internet may be reachable, as the network stack sees it: some interface other
// than loopback is up and has an address. Nothing is sent.
#include <functional>

#include "platform/scene/Engine.h"

namespace tb {

class Reachability : public EngineModule {
  public:
    using Probe = std::function<bool()>;
    void setProbe(Probe p) { probe_ = std::move(p); }
    bool IsReachable() const { return probe_ ? probe_() : hasUpInterface(); }
    // getifaddrs(3): an up, running, non-loopback interface with an IPv4 or IPv6 address.
    static bool hasUpInterface();

  private:
    Probe probe_;
};

}  // namespace tb

#pragma once
// The rewarded advert as the game asks for it: start the service, show one advert, hear once
// whether it was watched to the end. The house advert (SponsorBreak) is the one the game ships
// with; an advert network can be plugged in behind the same interface.
#include <functional>
#include <memory>

#include "platform/scene/Engine.h"

namespace tb {

class RewardedAdvert {
  public:
    using DoneFn = std::function<void(bool completed)>;
    virtual ~RewardedAdvert() = default;
    virtual void Initialize() = 0;
    // Initialised and free to show one now.
    virtual bool IsReady() const = 0;
    // Starts an advert; `onDone` is called once, with true when it was watched to the end.
    // Refused (false, no call) when it cannot show one now.
    virtual bool Show(DoneFn onDone) = 0;
};

// Which rewarded advert the game uses: a plugged network, or else the house advert.
class AdvertService : public EngineModule {
  public:
    void onInstall(Engine& e) override { engine_ = &e; }
    RewardedAdvert& rewarded();
    void plug(std::unique_ptr<RewardedAdvert> network) { network_ = std::move(network); }

  private:
    Engine* engine_ = nullptr;
    std::unique_ptr<RewardedAdvert> network_;
};

}  // namespace tb

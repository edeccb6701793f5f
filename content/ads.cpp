// Main scene part: the ad controller on its own object, on the simulated ad network, with the
// identifiers, key and probe address from the settings.
#include "content/main_scene.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/core/core.h"
#include "services/ads_helper.h"

void AddAdsHelper(Scene& scene, const GameEnvironment& env) {
  static const EngineDateTime engineDateTime;
  SimulatedAdNetwork& network = scene.engine().System<SimulatedAdNetwork>();
  network.Configure(env.settings.adNetwork);

  SceneObject& ads = scene.CreateObject("AdsHelper");
  ads.AddComponentWith<AdsHelper>([&](AdsHelper& a) {
    const GameSettings& s = env.settings;
    a.interstitialInterval = s.interstitialInterval;
    a.interstitialAdUnitId = s.interstitialAdUnitId;
    a.rewardedAdUnitId = s.rewardedAdUnitId;
    a.bannerAdUnitId = s.bannerAdUnitId;
    a.sdkKey = s.sdkKey;
    a.echoServer = s.echoServer;
    a.network = &network;
    a.dateTime = env.engineDateTime ? &engineDateTime : nullptr;
  });
}

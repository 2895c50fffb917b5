// Whatever ad service stands behind the game shows nothing before the player's consent is
// stored: a banner asked for before then comes when the service is initialised with consent
// (unless it was hidden since); an interstitial asked for before then is dropped.
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace derrick {
namespace {

class RecordingAds : public Ads {
 public:
  int bannersDrawn = 0, interstitialsDrawn = 0;

 protected:
  void onShowBanner() override { ++bannersDrawn; }
  void onShowInterstitial() override { ++interstitialsDrawn; }
};

class AdsConsent : public testing::EngineTest {
 protected:
  RecordingAds service;
  void SetUp() override {
    engine.settings().open({});  // in memory, nothing stored
    service.trace = false;
  }
  void consent() { engine.settings().setInt(Ads::kConsentKey, 1); }
};

TEST_F(AdsConsent, ABannerAskedForBeforeConsentComesWithIt) {
  service.showBanner();
  service.initialise();  // initialised without consent: still nothing
  EXPECT_FALSE(service.bannerUp);
  EXPECT_EQ(service.bannersDrawn, 0);
  EXPECT_EQ(service.banners, 1);  // the request is counted all the same
  consent();
  service.initialise();
  EXPECT_TRUE(service.bannerUp);
  EXPECT_EQ(service.bannersDrawn, 1);
  service.initialise();  // once
  EXPECT_EQ(service.bannersDrawn, 1);
}

TEST_F(AdsConsent, HiddenOrClosedBeforeConsentItDoesNotComeBack) {
  service.showBanner();
  service.hideBanner();
  consent();
  service.initialise();
  EXPECT_FALSE(service.bannerUp);
  service.showBanner();
  service.bannerClosed();
  service.initialise();
  EXPECT_FALSE(service.bannerUp);
  EXPECT_EQ(service.bannersDrawn, 1);
}

TEST_F(AdsConsent, AnInterstitialBeforeConsentIsDropped) {
  service.showInterstitial();
  consent();
  service.initialise();
  EXPECT_EQ(service.interstitialsDrawn, 0);
  EXPECT_EQ(service.interstitials, 1);
  service.showInterstitial();
  EXPECT_EQ(service.interstitialsDrawn, 1);
}

TEST_F(AdsConsent, AConsentOtherThanYesIsNone) {
  engine.settings().setInt(Ads::kConsentKey, 0);
  service.showBanner();
  service.showInterstitial();
  EXPECT_FALSE(service.bannerUp);
  EXPECT_EQ(service.interstitialsDrawn, 0);
}

}  // namespace
}  // namespace derrick

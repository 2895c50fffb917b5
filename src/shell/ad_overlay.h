// The advertising service's overlay mode: instead of a real ad network it draws a clearly
// labelled placeholder banner and a placeholder interstitial, so that layouts can be checked
// with the ads where they would be. The interstitial closes at once with its close button;
// nothing is loaded from outside and nothing tracks the player.
#pragma once

#include "platform/component.h"
#include "platform/object_id.h"
#include "platform/services.h"

namespace derrick {

class OverlayAds : public Ads {
 public:
  // The stored consent, shown on the placeholders.
  bool consented = false;

 protected:
  void onInitialise() override;
  void onShowBanner() override;
  void onHideBanner() override;
  void onShowInterstitial() override;

 private:
  GameObject& overlay();
  GameObject* part(const char* name);
  void setLabels();
  ObjectId root_;
};

// The operations of the placeholders' close buttons.
class AdOverlayPanel : public Component {
 public:
  const MethodTable& methods() const override;
  void closeBanner();
  void closeInterstitial();
};

}  // namespace derrick

#pragma once
#include "engine/scene/Template.h"

namespace zentoro {

// Templates of the process-wide service controllers the main menu makes, each tagged as
// the menu looks for it: "USocial" (the social challenge controller with its reward
// popup), "FBController", "AdsController" and "GameServices".
class ServiceTemplates {
 public:
  static zen::TemplateRef Social();
  static zen::TemplateRef Facebook();
  static zen::TemplateRef Ads();
  static zen::TemplateRef GameServices();
};

}  // namespace zentoro

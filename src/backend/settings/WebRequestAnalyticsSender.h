#pragma once
// The real form sender of the backend's own analytics: one URL-encoded POST per event through the
// engine's web request, polled once per frame until done; the request is always released. Only
// https (or http to this device) is sent; anything else fails that one send.
#include "src/backend/settings/Analytics.h"

namespace Tessaro {

class WebRequestAnalyticsSender final : public IAnalyticsFormSender {
 public:
  engine::Task<AnalyticsReply> Post(const std::string& eventName, const std::string& url, const WebForm& form) override;

  // Points Analytics at the settings' analytics base address and installs this sender. When the
  // backend settings cannot be read the recording sender stays and a warning says why (never a
  // value).
  static void Install();
};

}  // namespace Tessaro

/*
 * Builds the boast text and hands it to the engine to share. A click starts a routine that waits
 * for the end of the frame, lets the mode flags pick message and best score, then shares;
 * isProcessing turns further clicks away until it is done.
 */
#include "screens/b_go_share.h"

#include <nlohmann/json.hpp>

#include "engine/config.h"
#include "engine/engine.h"
#include "mode/game_mode.h"
#include "mode/variants.h"

namespace screens {

B_GO_Share::B_GO_Share()
    : shareMessage_Common(".\nGet the Morvane app from the link below. \nCheers\n\n" +
                          eng::appConfig("link.storeWeb", eng::appConfig("link.store"))) {}

void B_GO_Share::onButtonClick() {
  Share_Image_and_Text();
}

void B_GO_Share::Share_Image_and_Text() {
  if (isProcessing) return;
  startRoutine(Delayed_Share());
}

eng::Routine B_GO_Share::Delayed_Share() {
  isProcessing = true;
  co_await eng::endOfFrame();
  ChangeMessage();
  engine().shareText(shareSubject, shareMessageAll);
  isProcessing = false;
}

void B_GO_Share::ChangeMessage() {
  using mode::GameMode;
  using mode::Variant;
  const std::string* message = nullptr;
  Variant v{};
  // VorovUv, then Block (Match3 before Bomb), then Breaker.
  if (GameMode::Global_VorovUv_Game_Bool) {
    message = &shareMessage_VorovUv_Match3;
    v = Variant::VorovUvMatch3;
  } else if (GameMode::Global_Block_Game_Bool) {
    if (GameMode::Global_Match3_Bool) {
      message = &shareMessage_Block_Match3;
      v = Variant::BlockMatch3;
    } else if (GameMode::Global_Block_Bomb_Game_Bool) {
      message = &shareMessage_Block_Bomb;
      v = Variant::BlockBomb;
    } else {
      message = &shareMessage_Block;
      v = Variant::Block;
    }
  } else if (GameMode::Global_Breaker_Game_Bool) {
    message = &shareMessage_Breaker;
    v = Variant::Breaker;
  }
  // The earlier text stays, which is empty before the first share.
  if (!message) return;
  // Must be the same lookup as in the constructor, or the ending would not match below.
  const std::string link = eng::appConfig("link.storeWeb", eng::appConfig("link.store"));
  // The ends_with test also keeps the size subtraction from wrapping below zero.
  if (eng::isShippedPage(link) && shareMessage_Common.ends_with(link))
    shareMessage_Common = shareMessage_Common.substr(0, shareMessage_Common.size() - link.size()) +
                          engine().linkAddress(link);
  const int32_t best = engine().settings().getInt(mode::variantInfo(v).bestScoreKey);
  // The common part opens with the full stop: a best of 120 in Block gives "My HiScore in Block is
  // 120." and then the link text.
  shareMessageAll = *message + std::to_string(best) + shareMessage_Common;
}

void B_GO_Share::dumpFields(nlohmann::json& out) const {
  PushButton::dumpFields(out);
  out["isProcessing"] = isProcessing;
  out["shareMessageAll"] = shareMessageAll;
}

}  // namespace screens

/*
 * Each frame the animator's state is turned into a sprite path, and the image changes only when
 * that path does.
 */
#include "dialogue/wexo_figure.h"

#include "platform/assets/asset_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/graphic.h"

namespace wexo::dialogue {

using namespace wexo::platform;

void WexoFigure::LateUpdate() {
    if (!animator || !image) return;
    auto it = poseSprites.find(animator->currentState());
    const std::string& pose = it != poseSprites.end() ? it->second : neutralPose;
    if (pose == shown_) return;
    // Stored before loading, so a path that fails is tried once and the old picture stays.
    shown_ = pose;
    if (auto sprite = AssetStore::Get().LoadSprite(pose)) image->sprite = sprite;
}

}  // namespace wexo::dialogue

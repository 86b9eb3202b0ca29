#pragma once
// The shop's pictures of the fighters: a full-body figure drawn by the fight's own figure
// painter from the fight's look of a fighter, and head-and-shoulder icons of the same look.
// Each picture is registered under a name made of everything it shows, the first time it is
// asked for.

#include <string>

namespace sky {

class Look;

// The standing figure of a "figure" look, its aura glowing behind it when the look has one.
std::string figureSprite(const Look& look);
// The portrait of the same look (hair, colours, a form's glow).
std::string lookPortraitSprite(const Look& look);

// A soft round glow in white, to be tinted by the image that shows it.
inline constexpr const char* kShopGlowSprite = "shop_glow";
// Registers the shop's fixed pictures (the glow); later calls do nothing.
void registerShopArt();

}  // namespace sky

#include "game/core/Next_Back_Level_Canvas.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

const MethodTable& Next_Back_Level_Canvas::methodTable() {
  using C = Next_Back_Level_Canvas;
  static const MethodTable table = Methods<C>("Next_Back_Level_Canvas")
                                       .add("Next_Canvas_Level_1", &C::Next_Canvas_Level_1)
                                       .add("Next_Canvas_Level_2", &C::Next_Canvas_Level_2)
                                       .add("Next_Canvas_Level_3", &C::Next_Canvas_Level_3)
                                       .add("Next_Canvas_Level_4", &C::Next_Canvas_Level_4)
                                       .add("Next_Canvas_Level_5", &C::Next_Canvas_Level_5)
                                       .add("Next_Canvas_Level_6", &C::Next_Canvas_Level_6)
                                       .add("Next_Canvas_Level_7", &C::Next_Canvas_Level_7)
                                       .add("Next_Canvas_Level_8", &C::Next_Canvas_Level_8)
                                       .add("Back_Canvas_Level_2", &C::Back_Canvas_Level_2)
                                       .add("Back_Canvas_Level_3", &C::Back_Canvas_Level_3)
                                       .add("Back_Canvas_Level_4", &C::Back_Canvas_Level_4)
                                       .add("Back_Canvas_Level_5", &C::Back_Canvas_Level_5)
                                       .add("Back_Canvas_Level_6", &C::Back_Canvas_Level_6)
                                       .add("Back_Canvas_Level_7", &C::Back_Canvas_Level_7)
                                       .add("Back_Canvas_Level_8", &C::Back_Canvas_Level_8)
                                       .add("Back_Canvas_Level_9", &C::Back_Canvas_Level_9)
                                       .add("Show_Last_Page_More", &C::Show_Last_Page_More)
                                       .add("Show_Last_Page_Less", &C::Show_Last_Page_Less)
                                       .build();
  return table;
}

int Next_Back_Level_Canvas::pageForLevel(int level) {
  if (level < 0) return 0;
  if (level <= kLevelsPerPage) return 1;
  // 21..40 -> 2, ..., 141..160 -> 8; everything above 160 lives on the last page.
  const int page = (level - 1) / kLevelsPerPage + 1;
  // The cap matters from 181 on: (181 - 1) / 20 + 1 is 10, which becomes 9. Level 161 gives 9
  // without it.
  return page < kPages ? page : kPages;
}

int Next_Back_Level_Canvas::screenForLevel(int level) {
  const int page = pageForLevel(level);
  return page == kPages && level >= kSecondBlockFrom ? kScreens : page;
}

// Page n sits at index n - 1. Entries can be null when the scene leaves a page unwired, so callers
// test each one.
std::array<GameObject*, Next_Back_Level_Canvas::kPages> Next_Back_Level_Canvas::pages() const {
  return {first_Canvas, secon_Canvas,  thir_Canvas, forts_Canvas, five_Canvas,
          six_Canvas,   sevent_Canvas, eght_Canvas, nigh_Canvas};
}

void Next_Back_Level_Canvas::awake() {
  level_Boss = engine().store().getInt(keys::LEVELS);
  // A negative frontier keeps the page the scene shows by default.
  if (const int page = pageForLevel(level_Boss); page > 0) showPage(page, false);
  // Has to follow showPage(), which puts the last page back on its first block. A frontier of 185
  // thus shows page 9, then its second block; 170 stays on the first.
  if (level_Boss >= kSecondBlockFrom) showLastPageBlock(true, false);
}

void Next_Back_Level_Canvas::showPage(int page, bool withSound) {
  const auto all = pages();
  // Off first, then on: the page's buttons wake (and read the frontier) as it appears.
  for (int i = 0; i < kPages; ++i)
    if (all[i] && i + 1 != page) all[i]->setActive(false);
  // The last page is entered from the page before it, so at its first block.
  if (page == kPages) showLastPageBlock(false, false);
  // The page goes on after its block has been chosen, so the last page never appears with the
  // block left over from an earlier visit.
  if (page >= 1 && page <= kPages && all[page - 1]) all[page - 1]->setActive(true);
  if (withSound) playEffect(audioSource, clips::kPageFlip);
}

// Both blocks are set from one flag, in opposite states, so one replaces the other.
void Next_Back_Level_Canvas::showLastPageBlock(bool second, bool withSound) {
  if (nigh_Canvas_First) nigh_Canvas_First->setActive(!second);
  if (nigh_Canvas_Second) nigh_Canvas_Second->setActive(second);
  if (withSound) playEffect(audioSource, clips::kPageFlip);
}

void Next_Back_Level_Canvas::inspect(nlohmann::json& f) const {
  f["level_Boss"] = level_Boss;
  int shown = 0;
  const auto all = pages();
  for (int i = 0; i < kPages; ++i)
    if (all[i] && all[i]->activeSelf()) shown = shown ? -1 : i + 1;
  f["page"] = shown;  // -1 if more than one page is on
  const int block = nigh_Canvas_Second && nigh_Canvas_Second->activeSelf() ? 2 : 1;
  f["lastPageBlock"] = block;
  // The screen the page label names, as the player counts them.
  f["screen"] = shown == kPages ? kPages + block - 1 : shown;
}

}  // namespace sky

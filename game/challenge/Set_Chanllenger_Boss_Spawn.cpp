/*
 * Runs the challenge screen's tabs and pages. Picking a tab puts all ladders back on page 1, has
 * the chosen ladder's buttons read their frontiers, shows that ladder's panel and then has its
 * buttons show their levels of the page. The arrows skip all that: they move the page number of
 * the shown ladder and refill its buttons. The ladder shown and the four page numbers are the
 * shared state, and the frontiers must be read before the buttons are filled.
 */
#include "game/challenge/Set_Chanllenger_Boss_Spawn.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"

namespace sky {

namespace {
constexpr Color kTabChosen{1, 1, 1, 1};
constexpr Color kTabOther{0.4f, 0.4f, 0.4f, 1};
}  // namespace

const MethodTable& Set_Chanllenger_Boss_Spawn::methodTable() {
  using S = Set_Chanllenger_Boss_Spawn;
  // Built once, on the first call, and then shared by all instances. The names are plain strings,
  // so renaming a method leaves its entry's string as it was.
  static const MethodTable table = Methods<S>("Set_Chanllenger_Boss_Spawn")
                                       .add("Chose_1_Vs_1_GameMore", &S::Chose_1_Vs_1_GameMore)
                                       .add("Chose_1_Vs_2_GameMore", &S::Chose_1_Vs_2_GameMore)
                                       .add("Chose_1_Vs_3_GameMore", &S::Chose_1_Vs_3_GameMore)
                                       .add("Chose_1_Vs_4_GameMore", &S::Chose_1_Vs_4_GameMore)
                                       .add("Set_Boss_1_Level", &S::Set_Boss_1_Level)
                                       .add("Set_Boss_2_Level", &S::Set_Boss_2_Level)
                                       .add("Set_Boss_3_Level", &S::Set_Boss_3_Level)
                                       .add("Set_Boss_4_Level", &S::Set_Boss_4_Level)
                                       .add("Next_Boss_Chanllenger", &S::Next_Boss_Chanllenger)
                                       .add("Back_Boss_Chanllenger", &S::Back_Boss_Chanllenger)
                                       .build();
  return table;
}

void Set_Chanllenger_Boss_Spawn::start() {
  Chose_1_Vs_1_GameMore();
}

const std::vector<Challenger_Boss_Controller*>& Set_Chanllenger_Boss_Spawn::buttons(
    int ladder) const {
  switch (ladder) {
    case 2:
      return boss_2_Challenger_Script;
    case 3:
      return boss_3_Challenger_Script;
    case 4:
      return boss_4_Challenger_Script;
    default:
      return boss_1_Challenger_Script;
  }
}

int& Set_Chanllenger_Boss_Spawn::pageOf(int ladder) {
  switch (ladder) {
    case 2:
      return this_Chanllenger_Boss_2_Score;
    case 3:
      return this_Chanllenger_Boss_3_Score;
    case 4:
      return this_Chanllenger_Boss_4_Score;
    default:
      return this_Chanllenger_Boss_1_Score;
  }
}

// Shares pageOf's switch instead of repeating it. The cast drops const only to read: the value is
// returned by copy, and pageOf itself changes nothing.
int Set_Chanllenger_Boss_Spawn::page(int ladder) const {
  return const_cast<Set_Chanllenger_Boss_Spawn*>(this)->pageOf(ladder);
}

std::string Set_Chanllenger_Boss_Spawn::bossPath(int entry) const {
  return entry >= 0 && static_cast<std::size_t>(entry) < set_Boss_Name.size()
             ? set_Boss_Name[static_cast<std::size_t>(entry)]
             : std::string();
}

std::string Set_Chanllenger_Boss_Spawn::portrait(int entry) const {
  // This check must come first: the fallback below calls front(), which is undefined on an empty
  // vector.
  if (boss_Icon.empty()) return {};
  return entry >= 0 && static_cast<std::size_t>(entry) < boss_Icon.size()
             ? boss_Icon[static_cast<std::size_t>(entry)]
             : boss_Icon.front();
}

void Set_Chanllenger_Boss_Spawn::choose(int ladder) {
  parth_Game_Level = ladder;
  for (int n = 1; n <= kChallengeLadders; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    // The tab already chosen can't be pressed again; a press would run the whole choice anew and
    // throw the player back to page 1. Ladders count from 1 and the arrays from 0, hence i.
    if (game_More_Button[i]) game_More_Button[i]->interactable = n != ladder;
    if (game_More_Image[i]) game_More_Image[i]->color = n == ladder ? kTabChosen : kTabOther;
  }
  Load_Game_More();
  Check_Parth_Game_Boss_Challenger();
}

void Set_Chanllenger_Boss_Spawn::Load_Game_More() {
  // All the ladders lose their page, not just the chosen one: leaving ladder 1 on page 5 and
  // coming back to it shows page 1.
  this_Chanllenger_Boss_1_Score = this_Chanllenger_Boss_2_Score = this_Chanllenger_Boss_3_Score =
      this_Chanllenger_Boss_4_Score = 1;
  for (Challenger_Boss_Controller* b : buttons(parth_Game_Level))
    if (b) b->Load_Level_Boss(&gameObject());
  // A first setting only; when a tab is chosen, the fill that follows sets both arrows from the
  // real page count.
  if (right_arrow) right_arrow->setActive(true);
  if (left_arrow) left_arrow->setActive(false);
}

void Set_Chanllenger_Boss_Spawn::Check_Parth_Game_Boss_Challenger() {
  for (int n = 1; n <= kChallengeLadders; ++n)
    if (GameObject* panel = boss_Chanllenge_Object[static_cast<std::size_t>(n - 1)])
      panel->setActive(n == parth_Game_Level);
  fill(parth_Game_Level);
}

// The arrows and the page text are shared by the four ladders, so the ladder filled last decides
// what they show.
void Set_Chanllenger_Boss_Spawn::fill(int ladder) {
  const int p = page(ladder);
  for (Challenger_Boss_Controller* b : buttons(ladder)) {
    if (!b) continue;
    switch (ladder) {
      case 1:
        b->Set_1_Boss_Challenger(p);
        break;
      case 2:
        b->Set_2_Boss_Challenger(p);
        break;
      case 3:
        b->Set_3_Boss_Challenger(p);
        break;
      default:
        b->Set_4_Boss_Challenger(p);
        break;
    }
  }
  // Ladders of one page have no arrows; the others hide the arrow at their ends.
  const int pages = ladderPages(ladder);
  if (right_arrow) right_arrow->setActive(pages > 1 && p < pages);
  if (left_arrow) left_arrow->setActive(pages > 1 && p > 1);
  if (page_Text) {
    const int first = (p - 1) * kChallengeLevelsPerPage + 1;
    // With ten levels a page, page 2 starts at (2 - 1) * 10 + 1 = 11 and ends at 20. The min cuts
    // a short last page: on a ladder of 17 levels it would end at 17.
    const int last = std::min(ladderLevels(ladder), p * kChallengeLevelsPerPage);
    page_Text->text = "Levels " + std::to_string(first) + " - " + std::to_string(last) +
                      "     page " + std::to_string(p) + " / " + std::to_string(pages);
  }
}

void Set_Chanllenger_Boss_Spawn::Next_Boss_Chanllenger() {
  const int ladder = parth_Game_Level;
  // Ladders 3 and 4 don't turn pages here, so they stay on page 1. The bound is checked before the
  // step, so a call on the last page does nothing.
  if ((ladder == 1 || ladder == 2) && page(ladder) < ladderPages(ladder)) {
    pageOf(ladder) += 1;
    fill(ladder);
  }
}

void Set_Chanllenger_Boss_Spawn::Back_Boss_Chanllenger() {
  const int ladder = parth_Game_Level;
  if ((ladder == 1 || ladder == 2) && page(ladder) > 1) {
    pageOf(ladder) -= 1;
    fill(ladder);
  }
}

void Set_Chanllenger_Boss_Spawn::inspect(nlohmann::json& f) const {
  f["ladder"] = parth_Game_Level;
  f["pages"] = {this_Chanllenger_Boss_1_Score, this_Chanllenger_Boss_2_Score,
                this_Chanllenger_Boss_3_Score, this_Chanllenger_Boss_4_Score};
  f["bossList"] = set_Boss_Name.size();
}

}  // namespace sky

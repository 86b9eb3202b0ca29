#pragma once
// The shop's fixed tables: the roster's page names, the prices of the upgrade tracks, every
// fighter's form ladder, the five fusions, the exchanges and the advert ladders. Each row
// carries its key; the in-order checks below keep a row from drifting off its key.

#include <iterator>
#include <span>

#include "engine/math/Vec.hpp"

namespace sky::shop {

inline constexpr int kFighters = 12;
// The price that marks the end of a track: no balance in play is that large.
inline constexpr int kMaxPrice = 99999999;

// ---- The roster: who each character index is in the shop ----

struct RosterRow {
  int index;                // character index 1..12
  const char* displayName;  // what players read
  const char* pageOp;       // the list button's operation: shows this fighter's page
  const char* unlockHow;    // plain words for a locked fighter's cover
};
// clang-format off
inline constexpr RosterRow kRoster[] = {
    // index name          page operation                 how it is unlocked
    { 1, "PELTA",       "Add_Zuvo_Abbility",          ""},
    { 2, "LUMOKA",      "Add_Kestal_Abbility",        ""},
    { 3, "RUMBI",       "Add_Futune_Poldar_Abbility", ""},
    { 4, "ZEMBO",       "Add_Qenra_Abbility",         ""},
    { 5, "VESPO",       "Add_Black_Zuv_Abbility",     "Unlock for 4000 balls"},
    { 6, "DR. VOLTIX",  "Add_Nuvik_Abbility",         "Unlock for 10000 balls"},
    { 7, "MORVEX",      "Add_Yorq_Abbility",          "Fuse PELTA and LUMOKA"},
    { 8, "CHROMEX",     "Add_Hudlo_Abbility",         "Unlock for 8000 balls"},
    { 9, "NELLO",       "Add_Ozzo_Abbility",          "Fuse PELTA and LUMOKA"},
    {10, "CIRRA",       "Add_PolQen_Abbility",        "Fuse RUMBI and ZEMBO"},
    {11, "DREXO",       "Add_Zuhud_Abbility",         "Fuse VESPO and CHROMEX"},
    {12, "WOMBUL",      "Add_Zunik_Abbility",         "Fuse VESPO and DR. VOLTIX"},
};
// clang-format on
static_assert(std::size(kRoster) == kFighters);

// The row of character index 1..12; nothing for any other index.
inline const RosterRow* rosterRow(int index) {
  return index >= 1 && index <= kFighters ? &kRoster[index - 1] : nullptr;
}

// ---- Stat tracks ----

// Health, energy and damage: every purchase adds this many levels for this many points.
inline constexpr int kValueStep = 5;
inline constexpr int kValuePrice = 5;

// One step of a levelled track: the price of the next step at `level`, and its label.
struct TrackStep {
  int level;
  int price;
  const char* label;
};
// The skill and combo ladders; the last row of each is the end of its track.
// clang-format off
inline constexpr TrackStep kSkill1Steps[] = {
    {1, 1000, "-1000"}, {2, 2000, "-2000"}, {3, 3000, "-3000"},
    {4, 4000, "-4000"}, {5, 5000, "-5000"}, {6, kMaxPrice, "Max"},
};
inline constexpr TrackStep kSkill2Steps[] = {
    {0, 500, "-500"},   {1, 2000, "-2000"}, {2, 3000, "-3000"}, {3, 4000, "-4000"},
    {4, 5000, "-5000"}, {5, 6000, "-6000"}, {6, kMaxPrice, "Max"},
};
inline constexpr TrackStep kSkill3Steps[] = {
    {0, 1000, "-1000"}, {1, 3000, "-3000"}, {2, 4000, "-4000"}, {3, 5000, "-5000"},
    {4, 6000, "-6000"}, {5, 7000, "-7000"}, {6, kMaxPrice, "Max"},
};
inline constexpr TrackStep kComboSteps[] = {
    {1, 50, "-50"},   {2, 75, "-75"},   {3, 100, "-100"},
    {4, 125, "-125"}, {5, 150, "-150"}, {6, kMaxPrice, "Max"},
};
// clang-format on
inline constexpr int kStarsPerTrack = 6;

// The levelled tracks in the order of their slots: skill 1, 2, 3 (balls), combo (points).
enum class Track { Skill1, Skill2, Skill3, Combo };
inline constexpr int kLevelledTracks = 4;
inline std::span<const TrackStep> trackSteps(Track t) {
  switch (t) {
    case Track::Skill1:
      return kSkill1Steps;
    case Track::Skill2:
      return kSkill2Steps;
    case Track::Skill3:
      return kSkill3Steps;
    case Track::Combo:
      return kComboSteps;
  }
  return {};
}

// ---- Form ladders ----

// One form level of one ladder. Fighters 1 to 4 share ladder 1; every other fighter has its own
// ladder under its own index. `price` is that of the next level; the top row carries kMaxPrice.
// The form's damage, health and energy captions are not here: the page makes them from the
// numbers the fight gives the form (formCaptions, Upgrades_Shop.hpp).
struct FormRow {
  int ladder;  // 1 (fighters 1..4) or the fighter's index 5..12
  int level;   // the stored "_KIVA_LEVEL"
  const char* name;
  const char* priceLabel;
  int price;
  Color colour;
  bool lightning;
  int icon;  // index into the fighter's icon array
};

namespace form_colours {
inline constexpr Color kYellow{1, 1, 0, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kOrange{1, 0.8f, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kCyan{0, 1, 1, 1};
inline constexpr Color kMagenta{1, 0, 1, 1};
}  // namespace form_colours

// Copied row by row from the game design's form sheets (the names, prices, colours and icons).
// clang-format off
namespace fc = form_colours;
inline constexpr FormRow kFormRows[] = {
    // ladder lvl name                price label price     colour       bolt   icon
    { 1, 0, "Base",              "-500",    500,       fc::kYellow,  false, 0},
    { 1, 1, "ANGRY FORM",        "-4000",   4000,      fc::kYellow,  false, 1},
    { 1, 2, "SUPER FORM",        "-8000",   8000,      fc::kYellow,  true,  2},
    { 1, 3, "HYPER FORM",        "-13000",  13000,     fc::kYellow,  true,  3},
    { 1, 4, "KVX-4",             "-18000",  18000,     fc::kYellow,  true,  4},
    { 1, 5, "KVX-God",           "-24000",  24000,     fc::kRed,     true,  5},
    { 1, 6, "KVX-Blue",          "-30000",  30000,     fc::kBlue,    true,  6},
    { 1, 7, "KVX-ZI",            "-35000",  35000,     fc::kWhite,   true,  7},
    { 1, 8, "KVX-MZI",           "Max",     kMaxPrice, fc::kWhite,   true,  8},

    { 5, 0, "UNLOCK VESPO",      "-4000",   4000,      fc::kYellow,  true,  9},
    { 5, 1, "Base",              "-8000",   8000,      fc::kYellow,  false, 0},
    { 5, 2, "KVX-1",             "-13000",  13000,     fc::kYellow,  false, 1},
    { 5, 3, "KVX-2",             "-18000",  18000,     fc::kYellow,  true,  2},
    { 5, 4, "KVX-3",             "-24000",  24000,     fc::kYellow,  true,  3},
    { 5, 5, "KVX-4",             "-30000",  30000,     fc::kYellow,  true,  4},
    { 5, 6, "KVX-God",           "-40000",  40000,     fc::kRed,     true,  5},
    { 5, 7, "KVX-Blue",          "-40000",  40000,     fc::kBlue,    true,  6},
    { 5, 8, "KVX-ZI",            "-50000",  50000,     fc::kWhite,   true,  7},
    { 5, 9, "KVX-MZI",           "Max",     kMaxPrice, fc::kWhite,   true,  8},

    { 6, 0, "UNLOCK DR. VOLTIX", "-10000",  10000,     fc::kRed,     true,  4},
    { 6, 1, "30% Power",         "-40000",  40000,     fc::kRed,     true,  0},
    { 6, 2, "60% Power",         "-80000",  80000,     fc::kRed,     true,  1},
    { 6, 3, "Full Power",        "-120000", 120000,    fc::kRed,     true,  2},
    { 6, 4, "Golden Harrum",     "Max",     kMaxPrice, fc::kOrange,  true,  3},

    { 7, 0, "UNLOCK MORVEX",     "Fusion",  kMaxPrice, fc::kOrange,  true,  6},
    { 7, 1, "Base",              "-15000",  15000,     fc::kOrange,  true,  0},
    { 7, 2, "KVX-1",             "-30000",  30000,     fc::kOrange,  true,  1},
    { 7, 3, "KVX-2",             "-50000",  50000,     fc::kOrange,  true,  2},
    { 7, 4, "KVX-God",           "-70000",  70000,     fc::kOrange,  true,  3},
    { 7, 5, "KVX-Blue",          "-120000", 120000,    fc::kOrange,  true,  4},
    { 7, 6, "KVX-MZI",           "Max",     kMaxPrice, fc::kOrange,  true,  5},

    { 8, 0, "UNLOCK CHROMEX",    "-8000",   8000,      fc::kGreen,   true,  6},
    { 8, 1, "Base",              "-15000",  15000,     fc::kOrange,  true,  0},
    { 8, 2, "Angry",             "-30000",  30000,     fc::kOrange,  true,  1},
    { 8, 3, "KVX-1",             "-50000",  50000,     fc::kOrange,  true,  2},
    { 8, 4, "KVX-God",           "-70000",  70000,     fc::kRed,     true,  3},
    { 8, 5, "KVX-Blue",          "-120000", 120000,    fc::kCyan,    true,  4},
    { 8, 6, "Legendary",         "Max",     kMaxPrice, fc::kGreen,   true,  5},

    { 9, 0, "UNLOCK NELLO",      "Fusion",  kMaxPrice, fc::kWhite,   true,  6},
    { 9, 1, "Base",              "-15000",  15000,     fc::kOrange,  true,  0},
    { 9, 2, "KVX-1",             "-30000",  30000,     fc::kOrange,  true,  1},
    { 9, 3, "KVX-3",             "-50000",  50000,     fc::kOrange,  true,  2},
    { 9, 4, "KVX-4",             "-70000",  70000,     fc::kOrange,  true,  3},
    { 9, 5, "KVX-Blue",          "-120000", 120000,    fc::kCyan,    true,  4},
    { 9, 6, "KVX4-MZI",          "Max",     kMaxPrice, fc::kWhite,   true,  5},

    {10, 0, "UNLOCK CIRRA",      "Fusion",  kMaxPrice, fc::kWhite,   true,  6},
    {10, 1, "Base",              "-15000",  15000,     fc::kOrange,  true,  0},
    {10, 2, "KVX-1",             "-30000",  30000,     fc::kOrange,  true,  1},
    {10, 3, "KVX-2",             "-50000",  50000,     fc::kOrange,  true,  2},
    {10, 4, "KVX-God",           "-70000",  70000,     fc::kOrange,  true,  3},
    {10, 5, "KVX-Blue",          "-120000", 120000,    fc::kCyan,    true,  4},
    {10, 6, "KVX-MZI",           "Max",     kMaxPrice, fc::kWhite,   true,  5},

    {11, 0, "UNLOCK DREXO",      "Fusion",  kMaxPrice, fc::kWhite,   true,  6},
    {11, 1, "Base",              "-25000",  25000,     fc::kGreen,   true,  0},
    {11, 2, "Angry",             "-50000",  50000,     fc::kGreen,   true,  1},
    {11, 3, "KVX-Lilac",         "-80000",  80000,     fc::kMagenta, true,  2},
    {11, 4, "legendary",         "-120000", 120000,    fc::kGreen,   true,  3},
    {11, 5, "KVX-LLilac",        "-180000", 180000,    fc::kGreen,   true,  4},
    {11, 6, "KVX-MZI",           "Max",     kMaxPrice, fc::kWhite,   true,  5},

    {12, 0, "UNLOCK WOMBUL",     "Fusion",  kMaxPrice, fc::kWhite,   true,  6},
    {12, 1, "Base",              "-25000",  25000,     fc::kOrange,  true,  0},
    {12, 2, "KVX1-Lilac",        "-50000",  50000,     fc::kMagenta, true,  1},
    {12, 3, "KVX3-Lilac",        "-80000",  80000,     fc::kMagenta, true,  2},
    {12, 4, "KVX-God",           "-120000", 120000,    fc::kRed,     true,  3},
    {12, 5, "KVX-Blue",          "-180000", 180000,    fc::kCyan,    true,  4},
    {12, 6, "KVX-MZI",           "Max",     kMaxPrice, fc::kWhite,   true,  5},
};
// clang-format on
inline constexpr int kFormRowCount = 9 + 10 + 5 + 6 * 7;
static_assert(std::size(kFormRows) == kFormRowCount);

// The ladder a fighter's forms are read from: 1 for fighters 1..4, else the fighter's own.
constexpr int formLadder(int fighter) {
  return fighter >= 1 && fighter <= 4 ? 1 : fighter;
}

// Ladders follow each other in index order, each starting at level 0 and counting up by one.
constexpr bool formRowsInOrder() {
  int ladder = 0, level = -1;
  for (const FormRow& r : kFormRows) {
    if (r.ladder != ladder) {
      if (r.ladder != (ladder == 1 ? 5 : ladder + 1) || r.level != 0) return false;
      ladder = r.ladder;
      level = 0;
    } else if (r.level != ++level) {
      return false;
    }
  }
  return true;
}
static_assert(formRowsInOrder());

// The whole ladder of fighter 1..12; empty for any other index.
inline std::span<const FormRow> formLadderOf(int fighter) {
  if (fighter < 1 || fighter > kFighters) return {};
  const int ladder = formLadder(fighter);
  std::size_t first = 0, count = 0;
  for (std::size_t i = 0; i < std::size(kFormRows); ++i)
    if (kFormRows[i].ladder == ladder) {
      if (count == 0) first = i;
      ++count;
    }
  return std::span<const FormRow>(kFormRows).subspan(first, count);
}

// Where a form's energy caption shows another capacity than the fight gives that form. The
// design's form sheet has MORVEX's second form ("KVX-2", level 3) at 400%, as have the second
// forms of NELLO and CIRRA, while its fight table gives it 500: the page keeps the sheet's figure.
struct ShownEnergyRow {
  int fighter;
  int level;     // the stored "_KIVA_LEVEL"
  int capacity;  // the figure the caption shows
};
inline constexpr ShownEnergyRow kShownEnergyExceptions[] = {
    {7, 3, 400},
};

// The top form level of fighter 1..12 (8, 9, 4 or 6); -1 off the roster.
inline int topFormLevel(int fighter) {
  return static_cast<int>(formLadderOf(fighter).size()) - 1;
}

// The quest a form purchase advances: fighters 1..4 advance quests 2..5, the rest none (-1).
constexpr int formQuest(int fighter) {
  return fighter >= 1 && fighter <= 4 ? fighter + 1 : -1;
}

// ---- Fusion ----

inline constexpr int kFusionLevel = 25;  // both sources must have reached this fighter level

struct FusionRow {
  int fusion;  // 1..5
  const char* choiceOp;
  int target;            // the fused fighter
  int source1, source2;  // whose levels count
  int icon1, icon2;      // into the source portrait array
  int dp, balls;         // the price
};
// clang-format off
inline constexpr FusionRow kFusions[] = {
    // fusion choice operation              target src1 src2 icons  DP     balls
    {1, "Z_Yorq_Fusion_Selected",   7,  1, 2, 0, 1, 15000, 30000},
    {2, "Z_Ozzo_Fusion_Selected",   9,  1, 2, 0, 1, 15000, 30000},
    {3, "Z_Polqen_Fusion_Selected", 10, 3, 4, 2, 3, 15000, 30000},
    {4, "Z_Zuhud_Fusion_Selected",  11, 5, 8, 4, 6, 30000, 70000},
    {5, "Z_Zunik_Fusion_Selected",  12, 5, 6, 4, 5, 30000, 70000},
};
// clang-format on
inline constexpr int kFusionCount = 5;
static_assert(std::size(kFusions) == kFusionCount);

// The source portraits: entry i shows this fighter.
inline constexpr int kFusionSourceFighters[] = {1, 2, 3, 4, 5, 6, 8};
inline constexpr int kFusionSourceIcons = 7;
static_assert(std::size(kFusionSourceFighters) == kFusionSourceIcons);

constexpr bool fusionsInOrder() {
  for (int i = 0; i < kFusionCount; ++i) {
    const FusionRow& f = kFusions[i];
    if (f.fusion != i + 1) return false;
    if (kFusionSourceFighters[f.icon1] != f.source1) return false;
    if (kFusionSourceFighters[f.icon2] != f.source2) return false;
  }
  return true;
}
static_assert(fusionsInOrder());

inline const FusionRow* fusionRow(int fusion) {
  return fusion >= 1 && fusion <= kFusionCount ? &kFusions[fusion - 1] : nullptr;
}

// ---- Economy ----

enum class Currency { Points, Dp };

struct ExchangeRow {
  const char* op;
  int ballCost;
  int gain;
  Currency currency;
};
// clang-format off
inline constexpr ExchangeRow kExchanges[] = {
    // operation          balls  gain  in
    {"Buy_20_Points",   1000,   20, Currency::Points},
    {"Buy_100_Points",  4900,  100, Currency::Points},
    {"Buy_200_Points",  9500,  200, Currency::Points},
    {"Trans_500_Duel",  2000,  500, Currency::Dp},
};
// clang-format on
inline constexpr int kExchangeCount = 4;
static_assert(std::size(kExchanges) == kExchangeCount);

inline constexpr int kSingleVideoBalls = 200;

// The advert ladders: n videos watched to the end pay `payout` balls.
struct AdLadderRow {
  int videos;  // n: also the counter's start value and its key's number
  const char* startOp;
  const char* callback;
  int payout;
};
// clang-format off
inline constexpr AdLadderRow kAdLadders[] = {
    // videos start operation      callback                 balls
    {2, "WatchVideoAds2x", "Video_Ads_Rewards_2x",  500},
    {3, "WatchVideoAds3x", "Video_Ads_Rewards_3x",  900},
    {4, "WatchVideoAds4x", "Video_Ads_Rewards_4x", 1400},
    {5, "WatchVideoAds5x", "Video_Ads_Rewards_5x", 2000},
};
// clang-format on
inline constexpr int kAdLadderCount = 4;
static_assert(std::size(kAdLadders) == kAdLadderCount);

constexpr bool adLaddersInOrder() {
  for (int i = 0; i < kAdLadderCount; ++i)
    if (kAdLadders[i].videos != i + 2) return false;
  return true;
}
static_assert(adLaddersInOrder());

inline const AdLadderRow* adLadderRow(int videos) {
  return videos >= 2 && videos <= 5 ? &kAdLadders[videos - 2] : nullptr;
}

}  // namespace sky::shop

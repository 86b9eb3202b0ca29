// The quest counter and the quest panel of the menu.
#include "game/quests/Quests.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "MenuTestSupport.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/quests/QuestTable.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// Reports go in through the counter in QuestProgress::instance, and the results are read from the
// store and from the widgets of the Quests panel. A report raises a stored count and, once the
// target is reached, sets a separate completed flag, which is what makes a row claimable. A price
// travels through the store: it must stand under "Quest6Amount" before the report, so 300 there
// and a report for quest 2 move quest 6 by 300. The last test plays a win through the engine and
// looks at what each flush would have left behind.
std::string qp(int q) {
  return *keys::questProgress(q);
}
// The key is dereferenced without a check, so callers keep to the quest numbers of the table, 0 to
// 9.
std::string done(int q) {
  return *keys::completedQuest(q);
}

// A menu with its counter started, on a store the test has prepared.
struct Menu {
  SceneHarness h;
  explicit Menu(const std::map<std::string, int>& values = {}) {
    test::returningPlayer(h.store());
    h.store().setString("pp", "accept");
    for (const auto& [k, v] : values) h.store().setInt(k, v);
    h.start("Menu");
    EXPECT_EQ(h.run("wait 1"), 0);
  }
  QuestProgress& counter() { return *QuestProgress::instance(h.engine()); }
  Quests& panel() { return *test::script<Quests>(h, "Quests"); }
  int get(const std::string& key) { return h.store().getInt(key); }
};

TEST(QuestCounter, CountsAndPassesReportsOn) {
  Menu m;
  ASSERT_NE(QuestProgress::instance(m.h.engine()), nullptr);
  m.counter().AddQuestProgress(0);
  EXPECT_EQ(m.get(qp(0)), 1);
  EXPECT_EQ(m.get(qp(7)), 1) << "a challenge win counts twice";

  // A purchase reported with its price counts once and adds the price to the spending quest.
  int spent = 0;
  for (int q : {2, 3, 4, 5, 9}) {
    m.h.store().setInt("Quest6Amount", 300);
    m.counter().AddQuestProgress(q);
    spent += 300;
    EXPECT_EQ(m.get(qp(q)), 1) << q;
    EXPECT_EQ(m.get(qp(6)), spent) << q;
  }
  // The spending quest on its own adds the amount, nothing else moves.
  m.h.store().setInt("Quest6Amount", 50);
  m.counter().AddQuestProgress(6);
  EXPECT_EQ(m.get(qp(6)), spent + 50);
  m.counter().AddQuestProgress(8);
  m.counter().AddQuestProgress(1);
  EXPECT_EQ(m.get(qp(8)), 1);
  EXPECT_EQ(m.get(qp(1)), 1);
  EXPECT_EQ(m.get(qp(0)), 1);
  EXPECT_EQ(m.get(qp(7)), 1);
}

TEST(QuestCounter, CompletesAtItsTarget) {
  Menu m;
  // One win moves quests 0 and 7 by one each, but their targets differ: quest 7 completes at the
  // fifth win, quest 0 at the tenth.
  for (int win = 1; win <= 10; ++win) {
    m.counter().AddQuestProgress(0);
    EXPECT_EQ(m.get(done(7)), win >= 5 ? 1 : 0) << win;
    EXPECT_EQ(m.get(done(0)), win >= 10 ? 1 : 0) << win;
  }
  EXPECT_EQ(m.get(qp(7)), 10) << "counting goes on after completion";

  struct Case {
    // The target is 1500 and reaching it is enough: 1400 + 99 = 1499 stays open, 1400 + 100 = 1500
    // completes.
    int before, amount;
    bool completed;
  } spending[] = {{1400, 99, false}, {1400, 100, true}, {0, 1500, true}, {1499, 0, false}};
  for (const auto& c : spending) {
    // A new menu per case, because a completed flag would carry over. The instance is static and
    // now belongs to this menu, so the outer one is not used from here on.
    Menu s({{qp(6), c.before}, {"Quest6Amount", c.amount}});
    s.counter().AddQuestProgress(6);
    EXPECT_EQ(s.get(done(6)), c.completed ? 1 : 0) << c.before + c.amount;
  }
}

TEST(QuestCounter, NumbersOutsideTheTableChangeNothing) {
  Menu m({{"Quest6Amount", 40}, {"TOTAL_BALL", 300}});
  // Taken once the menu is running, so its own writes at the start do not count as changes. The
  // seeded amount and balance give a stray report or payout something to alter.
  const auto before = m.h.store().entries();
  for (int q : {-1, 10, 99}) m.counter().AddQuestProgress(q);
  m.panel().ClaimBonus(10);
  m.panel().ClaimBonus(-1);
  EXPECT_EQ(m.h.store().entries(), before);
}

TEST(QuestCounter, InstanceIsTheLiveCounterOrNothing) {
  Menu m;
  QuestProgress* menuCounter = QuestProgress::instance(m.h.engine());
  ASSERT_NE(menuCounter, nullptr);
  m.h.start("Level");  // a scene without a counter
  EXPECT_EQ(QuestProgress::instance(m.h.engine()), nullptr);
  QuestProgress::report(m.h.engine(), 8);  // safe with no counter
  m.h.start("Play");
  ASSERT_NE(QuestProgress::instance(m.h.engine()), nullptr);
  QuestProgress::report(m.h.engine(), 8);
  EXPECT_EQ(m.get(qp(8)), 1) << "the fight's counter stores the same counters";
}

// Players know the fighters by their display names only: no quest's title or description calls
// one by the name its store keys carry ("Zuvo", "KESTAL", ...), in any letter case.
TEST(QuestPanel, QuestsNameFightersAsThePlayerKnowsThem) {
  auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  for (const QuestRow& q : kQuests) {
    const std::string words = lower(std::string(q.title) + " " + q.description);
    for (const auto& f : keys::kFighterPrefixes)
      EXPECT_EQ(words.find(lower(f.main)), std::string::npos)
          << "quest " << q.quest << " names fighter " << f.character << " by its key name";
  }
  EXPECT_NE(std::string(kQuests[2].description).find("PELTA"), std::string::npos);
}

TEST(QuestPanel, BarsAndTextsShowTheCounters) {
  // Quest 0 stands at 12 with its completed flag set: its bar stops at 1 and the text says
  // "Complete" instead of a fraction.
  Menu m({{qp(0), 12}, {done(0), 1}, {qp(6), 700}, {qp(9), 2}, {qp(1), 1}});
  auto& p = m.panel();
  struct Case {
    int quest;
    float bar;
    const char* text;
  } cases[] = {{0, 1, "Complete"},  {6, 700 / 1500.f, "700/1500"},
               {9, 2 / 3.f, "2/3"}, {1, 0.5f, "1/2"},
               {4, 0, "0/2"},       {8, 0, "0/10"}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(p.progressBar[c.quest]->value, c.bar) << c.quest;
    EXPECT_EQ(p.progressText[c.quest]->text, c.text) << c.quest;
  }
  // A report while the menu is open redraws the bars at once.
  m.h.store().setInt("Quest6Amount", 100);
  // Quest 9 is a purchase, so one report moves two rows: its own from 2 to 3, and the spending row
  // from 700 to 800. No frame runs before the checks.
  m.counter().AddQuestProgress(9);
  EXPECT_EQ(p.progressText[9]->text, "3/3");
  EXPECT_EQ(p.progressText[6]->text, "800/1500");
  EXPECT_FLOAT_EQ(p.progressBar[9]->value, 1);
}

TEST(QuestPanel, ClaimPaysOnceAndTheRowTurnsDone) {
  Menu m({{qp(3), 1}, {done(3), 1}, {"TOTAL_BALL", 250}});
  auto& p = m.panel();
  const Color open{0, 0, 0, 0.39215687f}, claimable{0, 0, 0, 1};
  ASSERT_EQ(m.h.run("click QuesPanelOnOff"), 0) << m.h.err();
  auto buttons = test::shownButtons(m.h);
  EXPECT_TRUE(buttons.at("ClaimBonus#3"));
  EXPECT_FALSE(buttons.at("ClaimBonus#0"));
  EXPECT_EQ(p.claimTxtBtns[3]->color, claimable);
  EXPECT_EQ(p.claimTxtBtns[0]->color, open);

  ASSERT_TRUE(test::press(m.h, "ClaimBonus#3"));
  ASSERT_EQ(m.h.run("wait 1"), 0);
  EXPECT_EQ(m.get("TOTAL_BALL"), 1250);
  EXPECT_EQ(m.get("ClaimedBonus3"), 1);
  EXPECT_EQ(p.claimTxtBtns[3]->text, "DONE");
  // Done reads as done, green with a tick, not as an error in red.
  const Color doneColour = p.claimTxtBtns[3]->color;
  EXPECT_GT(doneColour.g, doneColour.r + 0.25f);
  EXPECT_GT(doneColour.g, doneColour.b + 0.25f);
  EXPECT_EQ(p.claimIcons[3]->sprite, "check");
  EXPECT_EQ(p.claimIcons[4]->sprite, "ball") << "a row not claimed keeps its ball";
  EXPECT_FALSE(test::shownButtons(m.h).at("ClaimBonus#3"));
  ASSERT_TRUE(test::press(m.h, "ClaimBonus#3")) << "still shown, only not pressable";
  ASSERT_EQ(m.h.run("wait 1"), 0);
  EXPECT_EQ(m.get("TOTAL_BALL"), 1250) << "paid once";

  // Completing a quest while the menu is open makes its row claimable on the next frame.
  for (int i = 0; i < 10; ++i) m.counter().AddQuestProgress(8);
  ASSERT_EQ(m.h.run("wait 1"), 0);
  EXPECT_EQ(test::shownButtons(m.h).count("ClaimBonus#8"), 0u) << "its row is on the second page";
  ASSERT_TRUE(test::press(m.h, "ShowQuestPage#1"));
  EXPECT_TRUE(test::shownButtons(m.h).at("ClaimBonus#8"));
  EXPECT_EQ(test::shownButtons(m.h).count("ClaimBonus#3"), 0u);
  ASSERT_TRUE(test::press(m.h, "ShowQuestPage#0"));

  // A new visit shows the claimed row as done from the start.
  m.h.start("Menu");
  ASSERT_EQ(m.h.run("wait 1"), 0);
  EXPECT_EQ(m.panel().claimTxtBtns[3]->text, "DONE");
  EXPECT_EQ(m.panel().claimIcons[3]->sprite, "check");
}

// ------------------------------------------------------------------ a win and its quest step

// A store that keeps what each flush made durable: what a kill right after that flush leaves.
class FlushRecordingStore final : public KeyValueStore {
 public:
  std::int32_t getInt(const std::string& key, std::int32_t fallback) const override {
    return now_.getInt(key, fallback);
  }
  // Writes reach only the current state; they turn up in durable with the next flush.
  void setInt(const std::string& key, std::int32_t value) override { now_.setInt(key, value); }
  std::string getString(const std::string& key) const override { return now_.getString(key); }
  void setString(const std::string& key, const std::string& value) override {
    now_.setString(key, value);
  }
  bool hasKey(const std::string& key) const override { return now_.hasKey(key); }
  bool flush() override {
    // A full copy, so later writes cannot change what this flush is recorded to have kept.
    durable.push_back(now_);
    return now_.flush();
  }
  std::vector<StoreEntry> entries() const override { return now_.entries(); }

  std::vector<MemoryStore> durable;  // one copy per flush, oldest first

 private:
  // The state the game reads and writes, flushed or not.
  MemoryStore now_;
};

TEST(QuestCounter, AWinAndItsQuestStepsBecomeDurableTogether) {
  struct Case {
    const char* scene;
    std::vector<int> quests;  // the quest counters the win moves
  } cases[] = {{"Play", {8}}, {"Play_PvB_Fly", {0, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    FlushRecordingStore store;
    Engine engine({12345, &store, SKY_ASSET_DIR});
    registerGameScenes(engine);
    engine.registerScene("Install",
                         [](Engine& e) { e.create("First_Log_Game").add<First_Log_Game>(); });
    engine.switchSceneNow("Install");
    if (std::string(c.scene) == "Play") {
      crossScene(engine).number_Fly_Or_Nomar_Or_BossTown = 2;
      crossScene(engine).this_Level = 1;
    } else {
      crossScene(engine).number_Fly_Or_Nomar_Or_BossTown = 1;
      Challenger_Boss_Controller::selectChallenge(engine, 1, 1000, 30, 20, 5, 3,
                                                  {challengeBossPath(3)});
    }
    engine.switchSceneNow(c.scene);
    engine.frame();
    const std::size_t before = store.durable.size();
    const int balls = store.getInt("TOTAL_BALL", 0);
    engine.findWithTag("GameController")->get<GameController>()->Win_Lose_Game_Panel_Fun(true);
    for (int i = 0; i < 125; ++i) engine.frame();

    ASSERT_GT(store.durable.size(), before) << "the win was flushed";
    EXPECT_GT(store.durable.back().getInt("TOTAL_BALL"), balls);
    // Whatever flush a kill follows, the reward and the quest steps are there together or not.
    for (std::size_t f = before; f < store.durable.size(); ++f) {
      const MemoryStore& kept = store.durable[f];
      const bool paid = kept.getInt("TOTAL_BALL") > balls;
      for (int q : c.quests)
        EXPECT_EQ(kept.getInt(*keys::questProgress(q)), paid ? 1 : 0)
            << "flush " << f - before << ", quest " << q;
    }
  }
}

}  // namespace
}  // namespace sky

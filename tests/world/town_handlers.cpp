// Every handler the town's panels name in the window's design is there.
#include "town_fixture.h"

namespace sora::test {
namespace {

TEST(TownHandlers, EveryHandlerOfTheTownPanelsIsRegistered) {
  TempDir temp;
  HeadlessHost host;
  Game g(host, Paths{temp.path, temp.path / "my.dat"});
  RegisterAllHandlers(g);
  const std::string panels[] = {"shop_box", "yado_box", "dougu_box", "star_box", "toy_box",
                                "my_box",   "item_box", "card_box",  "ken_box",  "p_box"};
  int checked = 0;
  for (ControlId id = 0; id < g.form.Count(); ++id) {
    bool inTown = g.form.Name(id) == "BitBtn1" || g.form.Name(id) == "BitBtn5";
    for (ControlId p = id; p != kNoControl; p = g.form.Get(p).parent)
      for (const std::string& panel : panels) inTown = inTown || g.form.Name(p) == panel;
    if (!inTown) continue;
    const ControlDesign& d = *g.form.Get(id).design;
    for (const char* handler : {d.onClick, d.onMouseMove, d.onMouseDown}) {
      if (!*handler) continue;
      EXPECT_NE(g.FindHandler(handler), nullptr) << g.form.Name(id) << " names " << handler;
      ++checked;
    }
  }
  EXPECT_GT(checked, 80);  // the goods, the figures, the list and the panels' own buttons
  EXPECT_NE(g.FindHandler("Timer3Timer"), nullptr);
}

}  // namespace
}  // namespace sora::test

#!/usr/bin/env python3
"""Writes the walkthrough scripts of tests/e2e: a whole game played on the headless runner.

    tests/e2e/write_walkthrough.py BUILD_DIR

walkthrough.txt plays from a new game through places 2..7 and their bosses to the ending, with
the shops, the item panel, the home, the pet, a sword and a card exchange on the way.
postgame.txt is the next start on the save the first one left: the star store that the last
tower opened, a figure fight from the home, the plant watered.

Each command is decided from the state the game is in (see scriptplay.py), and `set` stands only
for grinding: level, hit and magic points, spirits, money, stars. Run this again when a change to
the game's rules or its random draws makes the stored scripts go astray; the test reports where.
"""
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scriptplay import Player  # noqa: E402

SEED = 4
SPIRIT = re.compile(r"敵の精霊【(.*?)】△(-?\d+)を奪いますか？.*＞【(.*?)】△(-?\d+)")

HEADER = """# %s
# Written by tests/e2e/write_walkthrough.py (seed %d); run by tests/e2e/walkthrough_test.cpp.
# `set` stands for grinding only: level, hit and magic points, spirits, money and stars.
"""


def answer(question):
    # Take an enemy's spirit when it is stronger than the hero's own; yes to every other question.
    m = SPIRIT.search(question)
    if m:
        return "yes" if int(m.group(2)) > int(m.group(4)) else "no"
    return "yes"


class Walkthrough:
    def __init__(self, build, save=None):
        self.p = Player(os.path.join(build, "soramina4"), build, SEED, answer, save)
        self.p.lines.append("seed %d" % SEED)

    def say(self, *commands):
        out = []
        for c in commands:
            out += self.p.do(c)
        return out

    def note(self, text):
        print("==", text, "(%d runs)" % self.p.runs, flush=True)
        self.p.comment(text)

    # --- battle -------------------------------------------------------------------------------
    def where(self):
        for panel in ("battle_box", "danjyon_box", "map_box", "end_box"):
            if self.p.shown(panel):
                return panel
        raise RuntimeError("no panel to go on with:\n" + "\n".join(self.p.transcript[-30:]))

    def living(self):
        return [k for k in range(1, 5) if self.p.num("enemy[%d].hp" % k) >= 1]

    def hero_turn(self):
        # シルヴィア剣 against two or more, でこぴん against one; flight when nothing else is left.
        mp = self.p.num("my.mp")
        alive = self.living()
        if self.p.num("my.waza[19].lv") and mp >= 9 and len(alive) >= 2:
            return self.say("click w3_b", "move w19", "click w19")
        if self.p.shown("w1_b") and alive:
            return self.say("click w1_b", "move w1", "click w1", "click e%d" % alive[0])
        if self.p.num("my.waza[19].lv") and mp >= 9:
            return self.say("click w3_b", "move w19", "click w19")
        return self.say("click Button50")

    def fight(self):
        """Plays a battle from the hero's first command to its end; returns the panel after it."""
        for _ in range(80):
            state = self.where()
            if state != "battle_box":
                return state
            self.hero_turn()
        raise RuntimeError("a battle that does not end")

    # --- walking ------------------------------------------------------------------------------
    def glow(self):
        return next((b for b in ("sira_b", "wana_b", "d_wana_b") if self.p.shown(b)), None)

    def clear(self, place, flag, before_step=None, before_battle=None, entry=None):
        """Walks a place until its boss is beaten (a fallen hero rests at the inn and goes again)."""
        while True:
            state = self.walk(place, before_step, before_battle, entry)
            if state == "end_box" or self.p.num("my.flag[%d]" % flag) == 1:
                return state
            self.note("fallen, the hero rests and goes back")
            rest(self)

    def walk(self, place, before_step=None, before_battle=None, entry=None):
        """Walks a place from the map (or the home) to its boss; returns the panel after the boss,
        or the map after a defeat. before_step(step) and before_battle(battle) may play commands."""
        self.say(entry or "click map%d" % place)
        steps = battles = 0
        while True:
            if before_step:
                before_step(steps)
            pending = self.glow()
            if pending:
                new = self.say("click " + pending)
            else:
                new = self.say("click Button27")
            steps += 1
            if any("が現れた" in line for line in new):
                battles += 1
                boss = self.p.num("boss_fight") == 1
                if before_battle and not boss:
                    before_battle(battles)
                state = self.fight()
                if boss or state != "danjyon_box":
                    return state


def train(w, lv, hp, mp, sp):
    w.say("set my.lv %d" % lv, "set my.max_hp %d" % hp, "set my.hp %d" % hp,
          "set my.max_mp %d" % mp, "set my.mp %d" % mp, "set my.sp %d" % sp, "wait 100")


def rest(w):
    # The suite at the inn: full Hp and Mp, and lifespan for the next walk.
    w.say("click Button14", "click Button19", "click Button28", "click Button20", "click Button15")


def game(build):
    w = Walkthrough(build)
    w.note("A new game, with the music switched on in the help panel")
    w.say("answer yes", "click Button1", "expect visible.map_box 1", "expect my.lv 1", "expect my.hp 60",
          "expect my.waza[1].lv 1", "click BitBtn3", "expect visible.help_box 1", "click BitBtn8",
          "expect my.bgm 1", "click BitBtn2", "expect visible.help_box 0")

    w.note("Shopping with the money and stars of some grinding: the inn's small room, bread and a herb,")
    w.note("two figures in the toy shop (イチゴ teaches シルヴィア剣)")
    w.say("set my.money 5000", "set my.star 10", "wait 100",
          "click Button14", "expect visible.shop_box 1", "expect visible.toy_b 1",
          "click Button19", "expect visible.yado_box 1", "click Button26", "expect my.money 4990", "click Button20",
          "click Button21", "click Button32", "click Button33", "click Button32", "expect my.money 4960",
          "click Button31", "click toy_b", "move Button46", "click Button46", "expect my.waza[19].lv 1",
          "expect my.toy[6] 1", "click Button42", "expect my.money 2860", "click Button41", "click Button15",
          "expect visible.map_box 1")
    w.note("The item panel: the bread restores 20 Hp and is gone from the list")
    w.say("set my.hp 30", "click BitBtn1", "expect caption.item_use アイテム使用",
          "expect items.item_list ｽﾃｨｯｸﾊﾟﾝ|スミレ草", "list item_list 0", "click item_use", "wait 50",
          "expect my.hp 50", "expect items.item_list スミレ草", "click Button17")
    w.note("Home: the two figures stand there")
    w.say("click Button23", "expect visible.my_box 1", "expect visible.Image1 1", "expect visible.Image7 1",
          "expect visible.Image2 0", "move Image1", "click Button24", "expect visible.map_box 1")

    w.note("愛の町 and its boss")
    train(w, 6, 200, 40, 300)
    assert w.clear(2, 3) == "map_box"
    w.say("wait 100", "expect my.flag[3] 1", "expect visible.map3 1", "expect my.plant 1")

    w.note("The pet: 20 stars open the home's ペット button")
    w.say("set my.star 25", "wait 100", "click Button23", "expect visible.bokujyo_b 1", "click bokujyo_b",
          "expect my.item[300] 1", "expect my.pet_wis 1", "click bokujyo_b", "click Button24",
          "click BitBtn5", "wait 100", "expect visible.p_box 1", "click BitBtn6", "expect visible.p_box 0")

    w.note("煌きロンド: a flight from the first battle, and a sword found by searching a white glow")
    rest(w)
    train(w, 14, 350, 60, 500)
    found = []

    def sword(step):
        if step == 6 and not found and not w.glow():
            w.note("the step draws a white glow (1 of 0..27); the search finds row 110 (精霊の剣, 110 of 0..251) and keeps it (0 of 0..11)")
            w.say("random 1/28", "click Button27", "expect visible.sira_b 1", "random 110/252 0/12", "click sira_b",
                  "expect my.item[110] 1", "expect visible.sira_b 0")
            found.append(110)

    fled = []

    def flee(battle):
        if not fled and w.p.shown("battle_box"):
            w.say("click Button50")
            fled.append(battle)

    assert w.clear(3, 4, sword, flee) == "map_box"
    w.say("wait 100", "expect my.flag[4] 1", "expect visible.map4 1")

    w.note("The sword shop releases the sword's spirit: 精霊の剣 makes the spirits 1.5 times")
    sp = w.p.num("my.sp")
    w.say("click Button14", "click ken_b", "expect visible.ken_box 1", "expect caption.item_use 【剣】の解放")
    index = w.p.get("items.item_list").split("|").index("精霊の剣")
    w.say("list item_list %d" % index, "expect caption.ken_l2 解放料金 1000円", "answer yes", "click item_use",
          "expect my.item[110] 0", "expect my.sp %d" % (sp * 3 // 2), "click Button18", "click Button15")

    w.note("眩惑セルバ: 100 stars teach カード化; the first battle turns an enemy into a card")
    rest(w)
    train(w, 22, 500, 80, 800)
    w.say("set my.star 100", "wait 100", "expect my.waza[22].lv 1")
    cards = []

    def card(battle):
        if not cards and w.p.shown("battle_box"):
            alive = w.living()
            row = 256 + min(w.p.num("enemy[%d].job" % alive[0]), 27)
            w.note("カード化 succeeds (0 of 0..10: one in 12 - L at level 1)")
            w.say("click w3_b", "move w22", "click w22", "random 0/11", "click e%d" % alive[0],
                  "expect my.item[%d] 1" % row)
            cards.append(row)

    assert w.clear(4, 5, None, card) == "map_box"
    w.say("wait 100", "expect my.flag[5] 1")

    w.note("The card shop exchanges the card")
    w.say("click Button14", "click card_b", "expect visible.card_box 1")
    names = w.p.get("items.item_list").split("|")
    held = [n for n in names if n.endswith("のカード")]
    w.say("list item_list %d" % names.index(held[0]), "expect caption.card_l2 交換料金 10円", "answer yes",
          "click item_use", "expect my.item[%d] 0" % cards[0], "click Button30", "click Button15")

    for place, profile in ((5, (30, 700, 100, 1100)), (6, (38, 900, 120, 1400))):
        w.note("Place %d and its boss" % place)
        rest(w)
        train(w, *profile)
        assert w.clear(place, place + 1) == "map_box"
        w.say("wait 100", "expect my.flag[%d] 1" % (place + 1))

    w.note("伝説地球塔 and メフィスト: the ending")
    rest(w)
    assert w.clear(7, 8) == "end_box"
    w.say("wait 100", "expect my.flag[0] 1", "expect my.flag[8] 1", "expect visible.end_box 1",
          "expect caption.star_cl %d個の星が天へ昇った････" % w.p.num("my.star"), "close")
    return w


def postgame(build, save):
    w = Walkthrough(build, save)
    w.note("The next start continues the cleared game: the last tower opened the star shops")
    w.say("click Button39", "expect visible.map_box 1", "wait 100", "expect visible.map1 1",
          "expect visible.end_box 0")
    w.note("The star store: the figure of ヂャウ最終形態, water for the plant, <天使> and defence")
    w.say("set my.money 40000", "click map1", "expect visible.star_box 1", "expect caption.star_box 星屋",
          "click Button9", "expect my.toy[10] 1", "click Button9", "click Button56", "expect my.item[228] 1",
          "click Button36", "click Button37", "expect my.money 21500", "click s_out", "expect visible.map_box 1")
    w.note("The plant drinks the water from the item panel")
    plant = w.p.num("my.plant")
    w.say("click BitBtn1")
    index = w.p.get("items.item_list").split("|").index("水")
    w.say("list item_list %d" % index, "click item_use", "expect my.plant %d" % (plant + 1), "click Button17")

    w.note("Home: the new figure leads into its fight")
    w.say("click Button23", "expect visible.Image11 1", "move Image11")
    train(w, 60, 3000, 300, 3000)
    assert w.walk(13, entry="click Image11") == "map_box"
    assert w.p.num("my.toy[10]") == 2, "the figure fight was lost"
    w.say("wait 100", "expect my.toy[10] 2", "expect my.flag[9] 1", "expect visible.map9 1")
    w.note("At home the beaten figure cannot be fought again; the pet panel shows the pet")
    w.say("click Button23", "expect visible.Image11 1", "click Image11", "expect visible.my_box 1",
          "click Button24", "click BitBtn5", "wait 100", "expect visible.p_box 1", "click BitBtn5", "close")
    return w


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    first = game(build)
    first.p.save(os.path.join(HERE, "walkthrough.txt"), HEADER % ("A whole game, from a new game to the ending", SEED))
    tmp = tempfile.mkdtemp()
    save = os.path.join(tmp, "my.dat")
    first.p.finish(save)
    second = postgame(build, save)
    second.p.save(os.path.join(HERE, "postgame.txt"), HEADER % ("The next start on the cleared game's save", SEED))
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()

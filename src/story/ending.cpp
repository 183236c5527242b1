#include <array>
#include <string>

#include "core/text.h"
#include "story/story.h"
#include "ui/messages.h"
#include "ui/sound.h"

namespace sora {

namespace {

// The four endings: a character picture of cg/ and the caption beside it. The spaces after each
// name push the text after it onto the next line of the narrow caption label.
struct EndingPicture {
  const char* file;
  const std::string& caption;  // CP932
};

const std::array<EndingPicture, 4>& Endings() {
  static const std::array<EndingPicture, 4> endings{{
      {"pic0.bmp",
       SJ("ソラミン・スターダンス： 　通称ルモと呼ばれた男。宇宙150億年周期を改定させた創世主スターダンスの末裔。「全生命は星となって昇れ」が遺言。")},
      {"pic1.bmp",
       SJ("スター・スターダンス：　 　ソラミン・スターダンスの父親であり、初代昇星士の肩書きを持つ。もはや宇宙に散らばる星士達の伝説となった男。")},
      {"pic2.bmp",
       SJ("ラアラ・スターダンス：　 　ソラミンとヂャウとの間にもうけられた娘。言い伝えによれば彼女を最後に星士達は忽然と世界から姿を消したと言うが。")},
      {"pic3.bmp",
       SJ("ビクトリードール：　　　 　宇宙猫ビクトリーが所持していた人形だが、ビクトリーより生命を吹き込まれ以後戦士となって多くの貴族達に仕えたと言う")},
  }};
  return endings;
}

}  // namespace

void ShowEnding(Game& g) {
  Say(g, SJ("この世界を統括した"));
  Say(g, SJ("クリア！！！"));
  PlayMusic(g, "lumo4.mid");
  // A picture that cannot be loaded leaves the picture and its caption as they were.
  const EndingPicture& e = Endings()[static_cast<std::size_t>(g.Random(4))];
  if (g.c("end_cg2").LoadPicture(g.paths.Cg(e.file))) g.c("end_l").SetCaption(e.caption);
  // Over everything else, with nothing to press: only closing the window leaves it.
  g.c("end_box").Show();
}

}  // namespace sora

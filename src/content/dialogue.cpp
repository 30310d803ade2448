/*
 * Stores what is said before a fight and picks the right script for a boss. Each script is a
 * constant array of lines in speaking order, and kScripts ties it to a boss name; scriptFor
 * searches that list and falls back to a common greeting. The lines carry just a flag for the
 * speaker, and talkScreen turns it into the boss's name or "我".
 */
#include "content/dialogue.h"

#include <array>

#include "content/boss_table.h"

namespace {

// clang-format off
constexpr std::array kSixEaredMacaque = {
    DialogueLine{.byBoss = true, .text = "来者何人？既见本王，为何不拜！"},
    DialogueLine{.byBoss = false, .text = "你是？明明我猴哥才是这里的王！"},
    DialogueLine{.byBoss = true, .text = "我不要你觉得我要我觉得，我才是这里的王，小玩意儿拿命来！"},
};

// Either side may open a talk: here the first line is not the boss's.
constexpr std::array kDragonKing = {
    DialogueLine{.byBoss = false, .text = "东海龙王，我来取那定海神针。"},
    DialogueLine{.byBoss = true, .text = "你以为你是盘古吗？这神针岂是说取就能取？"},
    DialogueLine{.byBoss = false, .text = "我虽不是盘古，但也不是那么好欺负的。"},
    DialogueLine{.byBoss = true, .text = "好不好欺负的那就来过几招吧！"},
};

constexpr std::array kWhiteDragonHorse = {
    DialogueLine{.byBoss = false, .text = "你就是传说中的白龙马吗？"},
    DialogueLine{.byBoss = true, .text = "正是。你是谁？为何来找我？"},
    DialogueLine{.byBoss = false, .text = "听说你是龙宫里最快的马，我想请你帮我一个忙。"},
    DialogueLine{.byBoss = true, .text = "不帮又怎么样？"},
    DialogueLine{.byBoss = false, .text = "这可由不得你！来打一架吧！"},
};

constexpr std::array kWhiteRobedScholar = {
    DialogueLine{.byBoss = true, .text = "我认得你，你是来找他的吗？"},
    DialogueLine{.byBoss = false, .text = "正是。"},
    DialogueLine{.byBoss = true, .text = "你别急，让我先试试你的实力，可不是什么人都能带走他"},
    DialogueLine{.byBoss = false, .text = "那就放马过来吧。"},
};

constexpr std::array kElderJinchi = {
    DialogueLine{.byBoss = true, .text = "施主不妨在这里休息一晚。"},
    DialogueLine{.byBoss = false, .text = "我可不相信你，你有什么目的？"},
    DialogueLine{.byBoss = true, .text = "被你看出来了，把你们的法宝留下，绕你们一命！"},
    DialogueLine{.byBoss = false, .text = "该求饶的是你才对，拿命来！"},
};

constexpr std::array kBlackBear = {
    DialogueLine{.byBoss = true, .text = "正好睡醒饿了就有人送上门来，我吃吃吃我啃啃啃！"},
    DialogueLine{.byBoss = false, .text = "我看你还没睡醒吧！"},
};

constexpr std::array kDustRepellingKing = {
    DialogueLine{.byBoss = true, .text = "你们是来送死的吗，此路是我开，此树是我栽，要想从此过，留下买路财！"},
    DialogueLine{.byBoss = false, .text = "别废话了，看飞碟！"},
};

// Speakers need not alternate. The last two lines both have byBoss false, and talkScreen puts "我"
// before each of them.
constexpr std::array kDarkenedTathagata = {
    DialogueLine{.byBoss = true, .text = "你们终于来了，等你们很久了，我不是如来，我是钮祜禄如来，我黑化了，看招！"},
    DialogueLine{.byBoss = false, .text = "你不是如来？那真正的如来来没来？"},
    DialogueLine{.byBoss = true, .text = "如来。"},
    DialogueLine{.byBoss = false, .text = "好好好，早知道这游戏没底线，写剧情的喝醉了吧！"},
    DialogueLine{.byBoss = false, .text = "看招！"},
};

constexpr std::array kRedBoy = {
    DialogueLine{.byBoss = true, .text = "张嘴喷出一团火～这是我的 signature look～火光冲上天～谁也学不会～"},
    DialogueLine{.byBoss = false, .text = "还西格内球路克，舌头都捋不直吧！听好了：我就是那团火～烧得你满山躲～"},
    DialogueLine{.byBoss = true, .text = "谁在唱我的歌，这可是我的原创，有版权吗你就唱，我和你拼了！"},
};

constexpr std::array kWhiteBoneDemon = {
    DialogueLine{.byBoss = true, .text = "你长的好丑啊，丑八怪。"},
    DialogueLine{.byBoss = false, .text = "你也长的好丑啊，臭骨头。"},
    DialogueLine{.byBoss = true, .text = "我今天就要教你重新做人！"},
};

constexpr std::array kZhenYuanzi = {
    DialogueLine{.byBoss = true, .text = "（准备开口）"},
    DialogueLine{.byBoss = false, .text = "别废话了开打吧！"},
    DialogueLine{.byBoss = true, .text = "……"},
};

// Serves the eight bosses of the table that have no script, such as 避暑大王, whose name is easily
// confused with the scripted 辟尘大王. It works for any of them because it names nobody.
constexpr std::array kGreeting = {
    DialogueLine{.byBoss = false, .text = "你好呀~"},
    DialogueLine{.byBoss = true, .text = "你是？"},
};

// A script belongs to a boss of the bosses' table.
struct Script {
  // Tied to the bosses' table, so it has to be spelled as in that table, brackets included.
  content::NameIn<content::kBosses> bossName;
  // A view, not a copy. It lets scripts of different lengths, from two lines to five, share one
  // type, and the arrays behind it have to live as long as the program.
  std::span<const DialogueLine> lines;
};

constexpr std::array kScripts = {
    Script{.bossName = "六耳猕猴", .lines = kSixEaredMacaque},
    Script{.bossName = "东海龙王", .lines = kDragonKing},
    Script{.bossName = "白龙马", .lines = kWhiteDragonHorse},
    Script{.bossName = "白衣修士", .lines = kWhiteRobedScholar},
    Script{.bossName = "金池长老", .lines = kElderJinchi},
    Script{.bossName = "熊黑", .lines = kBlackBear},
    Script{.bossName = "辟尘大王", .lines = kDustRepellingKing},
    Script{.bossName = "如来佛祖（黑化版）", .lines = kDarkenedTathagata},
    Script{.bossName = "红孩儿", .lines = kRedBoy},
    Script{.bossName = "白骨精", .lines = kWhiteBoneDemon},
    Script{.bossName = "镇元子", .lines = kZhenYuanzi},
};
// clang-format on

}  // namespace

// Returns a view of constant data that stays valid for the whole run, so a caller may keep it. The
// first entry with the name wins.
std::span<const DialogueLine> scriptFor(std::string_view bossName) {
  for (const Script& script : kScripts) {
    if (std::string_view(script.bossName) == bossName) return script.lines;
  }
  // An unknown or empty name also ends here, so the result always has lines to show.
  return kGreeting;
}

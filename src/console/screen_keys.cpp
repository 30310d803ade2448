/*
 * Gathers the typed key tables into one list that the help and the tests can walk. Each table has
 * its own action type and length, hence the template; the action is dropped and the words are
 * kept.
 */
#include "console/screen_keys.h"

namespace {

template <typename Rows>
ScreenKeys screen(std::string_view name, const Rows& rows) {
  ScreenKeys keys{.name = name, .rows = {}};
  for (const auto& row : rows) keys.rows.push_back({row.keys, row.help, row.usage});
  return keys;
}

}  // namespace

std::vector<ScreenKeys> everyScreensKeys() {
  return {
      screen("title", kTitleKeys),         screen("hero choice", kHeroKeys),
      screen("exploring", kExploreKeys),   screen("character", kCharacterKeys),
      screen("skills", kSkillKeys),        screen("equipment", kEquipmentKeys),
      screen("fighting", kFightKeys),      screen("route map", kRouteKeys),
      screen("grid map", kGridKeys),       screen("shop", kShopKeys),
      screen("bag listing", kBagPageKeys), screen("fight log", kFightLogKeys),
      screen("progress, help", kPageKeys),
  };
}

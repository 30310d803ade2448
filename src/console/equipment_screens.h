#pragma once

#include <string_view>

#include "model/item.h"

// What the bag and equipment screens ask and answer under a bag's listing.

// The rows each keeps under a listing for what it asks (a longer bag is
// paged, console/bag_listing.h): the return pause (a blank row, its line and
// the row its key is waited on); the item question, the number's question
// and its prompt, and a wrong number's line; a name's prompt, the name typed,
// and a wrong name's two lines.
inline constexpr int kPauseRows = 3;
inline constexpr int kUseRows = 4;
inline constexpr int kNameRows = 4;

// Using an item in a fight.
inline constexpr std::string_view kUseQuestion = "是否使用物品(y/n)\n";
inline constexpr std::string_view kWhichItem = "选择使用物品序号\n";
inline constexpr std::string_view kItemUsed = "使用成功\n";
inline constexpr std::string_view kItemNotUsed = "使用失败,重新选择使用物品序号\n";

// Wearing a piece and exchanging one.
inline constexpr std::string_view kWearWhich = "请输入你想穿戴的装备名字：\n";
inline constexpr std::string_view kChangeWhich = "请选择你想使用的装备名称：\n";
inline constexpr std::string_view kKindAlreadyWorn = "已穿戴该属性的装备：error！\n";
// A weapon is worn with an exclamation mark, armour and an accessory without.
constexpr std::string_view wornMessage(const Item& piece) {
  return piece.description == kWeapon ? "穿戴成功!\n" : "穿戴成功\n";
}
inline constexpr std::string_view kNothingWearable = "装备背包中没有可穿戴的装备！\n";
inline constexpr std::string_view kNoSuchPiece = "没有找到该装备!\n请重新输入（输入0返回）：";
inline constexpr std::string_view kNothingOfTheKindWorn =
    "未穿戴该类型装备，请重新更改，或进入穿戴页面进行穿戴！！！\n1.重新更改  2.选择穿戴\n";
inline constexpr std::string_view kNameAgain = "请输入正确装备名称：";

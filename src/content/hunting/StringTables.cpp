// The Chinese and English string tables: one row per key, both languages side by side, turned
// into the "key=value" text resources the localization manager reads.
#include <string_view>

#include "content/hunting/HuntingGame.h"
#include "platform/resources.h"

namespace content {
namespace {

// Keeps each text once per row, both languages together, and turns the rows into one text per
// language. addStringTables runs tableText once for each language column and registers the results
// as "zh" and "en", while stringTableKeys lists the bare keys in the same order. Since both texts
// are made from the same rows, they hold the same keys on the same lines. A new row reaches all
// three results without further changes. Keys and values are written out unescaped, so the wording
// of a row must already fit the line format.
struct Row {
  // The views point at string literals, which live as long as the program; a row made from a
  // temporary string would leave them dangling. The rows below fill the fields by position, so a
  // changed order here would still compile but would mix up the languages.
  std::string_view key, zh, en;
};

// A value must hold no "=" and no line break: the tables are cut at both.
constexpr Row kRows[] = {
    // Start-up.
    {"health_notice", "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
     "Play in moderation and look after your health."},
    {"loading", "加载中...", "Loading..."},
    // Main menu.
    {"menu_title", "恐龙狩猎", "Dino Hunt"},
    {"menu_start", "快速开始", "Quick start"},
    {"menu_hint", "选择模式和关卡，开始狩猎！", "Pick a mode and a level, then hunt!"},
    {"menu_hunt", "开始狩猎", "Hunt"},
    {"menu_weapons", "武器库", "Weapons"},
    {"menu_language", "中/英", "中/EN"},
    {"menu_coins", "免费金币", "Free coins"},
    {"menu_advert", "精彩推荐", "Featured"},
    {"menu_advert_slot", "推荐位", "Promotion"},
    {"menu_gift", "礼包", "Gift"},
    {"menu_privacy", "隐私政策", "Privacy"},
    {"menu_quit", "退出", "Quit"},
    {"menu_quit_ask", "确定要退出游戏吗？", "Quit the game?"},
    {"menu_yes", "是", "Yes"},
    {"menu_no", "否", "No"},
    {"menu_more", "更多游戏", "More games"},
    {"menu_rate", "评价", "Rate us"},
    {"menu_service", "客服", "Support"},
    {"menu_age", "适龄提示", "Age rating"},
    {"menu_test_advert", "测试广告", "Test advert"},
    {"menu_options", "设置", "Options"},
    {"menu_back", "返回", "Back"},
    {"menu_sound", "音效", "Sound"},
    {"menu_music", "音乐", "Music"},
    {"menu_on", "开", "On"},
    {"menu_off", "关", "Off"},
    {"menu_watch", "看视频领取", "Watch a video"},
    {"menu_no_thanks", "不用了", "No thanks"},
    {"menu_switch_maps", "切换地图", "Switch maps"},
    {"menu_plain", "平原", "Plains"},
    {"menu_forest", "森林", "Forest"},
    // Modes and level select.
    {"mode_choose", "选择模式", "Choose a mode"},
    {"mode_day", "现代白天", "Modern day"},
    {"mode_night", "现代夜晚", "Modern night"},
    {"mode_ancient", "远古时代", "Ancient"},
    {"mode_desert", "沙漠", "Desert"},
    {"mode_jungle", "丛林", "Jungle"},
    {"mode_mountain", "雪山", "Mountain"},
    {"mode_locked", "未解锁", "Locked"},
    {"level", "关卡", "Level"},
    {"level_unlock_all", "解锁全部关卡", "Unlock all levels"},
    {"unlock_day", "看视频解锁白天关卡", "Watch a video to open the day levels"},
    {"unlock_night", "看视频解锁夜晚关卡", "Watch a video to open the night levels"},
    {"unlock_mode", "看视频解锁模式", "Watch a video to open this mode"},
    {"close", "关闭", "Close"},
    {"reward_coins", "领取1000金币", "Take 1000 coins"},
    {"reward_double", "双倍领取2000金币", "Take 2000 coins"},
    // Options.
    {"option_keypad", "按键", "Keypad"},
    {"option_tilt", "重力感应", "Tilt"},
    {"option_high", "高画质", "High"},
    {"option_medium", "中画质", "Medium"},
    {"option_low", "低画质", "Low"},
    {"option_flares", "镜头光晕", "Lens flares"},
    {"option_effect_volume", "音效音量", "Effect volume"},
    {"option_language", "语言", "Language"},
    {"option_sensitivity", "视角灵敏度", "Look sensitivity"},
    {"option_invert_look", "反转视角", "Invert look"},
    // Weapon room.
    {"gun_pistol", "手枪", "Pistol"},
    {"gun_shotgun", "霰弹枪", "Shotgun"},
    {"gun_rifle", "突击步枪", "Assault rifle"},
    {"gun_smg", "冲锋枪", "Submachine gun"},
    {"gun_sniper", "狙击枪", "Sniper rifle"},
    {"gun_crossbow", "十字弩", "Crossbow"},
    {"gun_minigun", "加特林", "Minigun"},
    {"gun_launcher", "火箭筒", "Rocket launcher"},
    {"room_damage", "伤害", "Damage"},
    {"room_range", "射程", "Range"},
    {"room_power", "威力", "Power"},
    {"room_ammo", "弹药", "Ammo"},
    {"room_buy", "购买", "Buy"},
    {"room_next", "下一把", "Next"},
    {"room_previous", "上一把", "Previous"},
    {"room_free", "免费获得", "Get it free"},
    {"room_try", "试用一次", "Try once"},
    {"room_play", "开始", "Play"},
    {"room_owned", "已拥有", "Owned"},
    {"room_not_enough", "金币不足", "Not enough coins"},
    {"room_add_coins", "获取金币", "Get coins"},
    {"room_ancient_only", "仅限远古模式", "Ancient mode only"},
    // Hunting level.
    {"hunt_time", "时间", "Time"},
    {"hunt_prey", "剩余猎物", "Prey left"},
    {"hunt_health", "生命", "Health"},
    {"hunt_pause", "暂停", "Pause"},
    {"hunt_resume", "继续", "Resume"},
    {"hunt_settings", "设置", "Settings"},
    {"hunt_total", "本局收获", "Coins this hunt"},
    {"hunt_restart", "重新开始", "Restart"},
    {"hunt_menu", "主菜单", "Main menu"},
    {"hunt_next", "下一关", "Next"},
    {"hunt_home", "首页", "Home"},
    {"hunt_complete", "狩猎成功！", "Hunt complete!"},
    {"hunt_over", "狩猎失败", "Hunt failed"},
    {"hunt_refill", "看视频恢复生命", "Watch a video to heal"},
    {"hunt_revive", "复活继续", "Revive"},
    {"hunt_next_reward", "看视频领取2000金币", "Watch a video for 2000 coins"},
    {"hunt_new_gun", "看视频获得新武器", "Watch a video for a new weapon"},
    {"hunt_tap_continue", "点击继续", "Tap to continue"},
    {"hunt_grenade", "手雷", "Grenade"},
    {"hunt_weapons", "武器", "Weapons"},
    {"hunt_weapon_offer", "看视频解锁武器", "Watch a video for this weapon"},
    {"hunt_to_room", "去武器库看看？", "Visit the weapon room?"},
    {"hunt_download", "下载", "Download"},
    {"hunt_wave", "波次", "Wave"},
    {"hunt_coins", "金币", "Coins"},
    // Creatures.
    {"name_dino", "恐龙", "Dinosaur"},
    {"name_raptor", "迅猛龙", "Raptor"},
    {"name_deer", "鹿", "Deer"},
};

// The pointer to member picks the column, so one loop serves both languages: with &Row::en the row
// for "close" becomes "close=Close", with &Row::zh it becomes "close=关闭".
std::string tableText(std::string_view Row::*language) {
  std::string text;
  for (const Row& row : kRows) {
    // The break goes before a row rather than after it. The text is empty only ahead of the first
    // row, since every row adds at least its "=".
    if (!text.empty()) text += '\n';  // no empty line at the end: the reader reports one
    text += row.key;
    text += '=';
    // Reads the chosen field of this row; an empty value would still leave a "key=" line.
    text += row.*language;
  }
  return text;
}

}  // namespace

void addStringTables(eng::ResourceStore& resources) {
  // Resource name and column must change as a pair: both columns have the same type, so the
  // compiler would accept "zh" filled from the English one.
  resources.addText("zh", tableText(&Row::zh));
  resources.addText("en", tableText(&Row::en));
}

// Builds a new list of owned strings at each call, in table order, so a caller may sort or edit it
// without touching the table. A key written in two rows would appear twice.
std::vector<std::string> stringTableKeys() {
  std::vector<std::string> keys;
  // A std::string is made from a string_view only explicitly, which emplace_back does;
  // push_back(row.key) would not compile.
  for (const Row& row : kRows) keys.emplace_back(row.key);
  return keys;
}

}  // namespace content

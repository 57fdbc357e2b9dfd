/*
 * Generate() builds three JSON texts in memory with a small string builder: the static data, the
 * Korean messages and a save. All three spell their keys with the same helpers, so a record has
 * one spelling wherever it is named. ContentOfScale() writes the texts to disk on the first
 * request for a scale and answers later requests from a cache. UseContent() must then point the
 * engine's shared file utilities at that folder before something is loaded or saved. The cache,
 * the folder list and the message box counter are shared by the whole process and have no locking.
 */
#pragma once

// The large generated content of the game-data benchmarks: 20 episodes per
// scale (about 20,000 static records, a save of about 10,000 records, about
// 5 MB in all), written once per scale into a temporary content folder and
// writable folder that are removed at exit. Every story action of it finds
// the record it works on.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace game_data_content {

// The PerScale counts are multiplied by the scale. The others are per episode, except the
// achievements, whose number is fixed. At scale 1 this gives 981 static records for each of 20
// episodes, plus 50 characters, 30 tutorials and 8 achievements: 19,708 besides the general and
// sound sections.
inline constexpr int kEpisodesPerScale = 20;
inline constexpr int kMissions = 20;
// Each mission takes five events in a row, so this equals kMissions * 5. The save computes these
// indices without wrapping, so raising kMissions alone would make it name events that have no
// record.
inline constexpr int kEvents = 100;
inline constexpr int kActions = 300;
// Only the first 200 actions of an episode get a save record. Saved missions list ten actions
// each, 20 * 10 = 200, so this must not drop below kMissions * 10.
inline constexpr int kSavedActions = 200;
inline constexpr int kScripts = 300;
inline constexpr int kQuestions = 20;
inline constexpr int kNotes = 30;
// Places hold five items each, so kPlaces * 5 must not exceed kItems: 29 * 5 = 145 of 150.
inline constexpr int kPlaces = 29;
inline constexpr int kItems = 150;
inline constexpr int kPuzzles = 30;
inline constexpr int kCharactersPerScale = 50;
inline constexpr int kTutorialsPerScale = 30;
inline constexpr int kAchievements = 8;

// ---- content generation

class Json {
public:
    // Adds the text as it is and leaves the comma state alone, so the caller writes the leading
    // comma. It fits only after a member that is already in the object.
    Json& Raw(const std::string& text) {
        out_ += text;
        return *this;
    }
    // Writes the comma that separates this member from the one before, then notes that the object
    // is no longer empty. The value must follow at once.
    Json& Key(const std::string& key) {
        Comma();
        out_ += '"' + key + "\":";
        first_ = false;
        return *this;
    }
    // Nothing is escaped, so keys and values must not contain quotes, backslashes or control
    // characters. UTF-8 text passes through unchanged.
    Json& Text(const std::string& key, const std::string& value) {
        Key(key);
        out_ += '"' + value + '"';
        return *this;
    }
    Json& Int(const std::string& key, long value) {
        Key(key);
        out_ += std::to_string(value);
        return *this;
    }
    // The separator goes before each element but the first: a and b give ["a","b"], and an empty
    // list gives [].
    Json& Texts(const std::string& key, const std::vector<std::string>& values) {
        Key(key);
        out_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) out_ += (i ? ",\"" : "\"") + values[i] + '"';
        out_ += ']';
        return *this;
    }
    Json& Ints(const std::string& key, const std::vector<int>& values) {
        Key(key);
        out_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) out_ += (i ? "," : "") + std::to_string(values[i]);
        out_ += ']';
        return *this;
    }
    // The new object starts without members, so its first key gets no comma.
    Json& Open(const std::string& key) {
        Key(key);
        out_ += '{';
        first_ = true;
        return *this;
    }
    // Back in the parent, the object just closed counts as a member, so the next key needs a
    // comma. That is always true here, which is why one flag is enough and no stack of states is
    // kept.
    Json& Close() {
        out_ += '}';
        first_ = false;
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    void Comma() {
        if (!first_) out_ += ',';
    }
    // The root object is opened from the start, so a finished text needs one more Close() than
    // Open().
    std::string out_ = "{";
    bool first_ = true;
};

// K("ms_", 0, 3) gives ms_0_3, the key of a static record.
inline std::string K(const char* prefix, int e, int i) {
    return std::string(prefix) + std::to_string(e) + "_" + std::to_string(i);
}
// The id of a save record that belongs to an episode: episode 0 and ms_0_3 give
// ep_0_ms_0_3_entity_id. Lists in the save must use the same form as the record itself, or the two
// do not match.
inline std::string Id(int e, const std::string& key) {
    return "ep_" + std::to_string(e) + "_" + key + "_entity_id";
}

// Consecutive keys that wrap around at modulo, which must not be 0. Keys("ev_", 0, 15, 5, 100)
// gives ev_0_15 to ev_0_19; starting from 98 it would go on with ev_0_0 after ev_0_99.
inline std::vector<std::string> Keys(const char* prefix, int e, int from, int count, int modulo) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(K(prefix, e, (from + i) % modulo));
    return keys;
}

// What an action of the type works on, so that every story action of the
// content finds its target: an item of a place for the item state, a place
// for moves and unlocks, an event for the event actions, and so on.
inline std::string ActionTarget(int e, int i, int type, int tutorials) {
    // The types passed in run from 1 to 21. Those without a case of their own, 7, 8, 11 and 16,
    // get an item of the episode.
    switch (type) {
        case 1:
            return K("pz_", e, i % kPuzzles);
        case 2:
            return K("sc_", e, i % kScripts);
        case 3:
            return K("qu_", e, i % kQuestions);
        case 4:
            return "ar_" + std::to_string(e);
        case 5:
        case 6:
            return K("nt_", e, i % kNotes);
        case 9:
            // Picks the first item in a place's list, so the item is sure to lie in a place.
            // Action 50 has type 9: 50 % 29 is 21, and 21 * 5 gives item 105, the first one of
            // place 21.
            return K("it_", e, i % kPlaces * 5);
        case 10:
        case 12:
        case 17:
            return K("pl_", e, i % kPlaces);
        case 13:
        case 14:
        case 15:
            return K("ev_", e, i % kEvents);
        case 18:
            return "bgm_1";
        case 19:
            return "";
        case 20:
            // Tutorials are numbered across the whole content, not per episode, so the total for
            // the scale is passed in as the limit.
            return "tu_" + std::to_string(i % tutorials);
        case 21:
            return "prologue_" + std::to_string(e);
        default:
            return K("it_", e, i % kItems);
    }
}

struct Content {
    // Each text is one complete JSON document. ContentOfScale() writes them as velto_data.json,
    // messages_ko_kr.json and saved_user_data.json.
    std::string static_data;
    std::string locale;
    std::string save;
};

// Everything follows from the scale and the loop indices, with no random numbers, so the same
// scale gives the same bytes in every run and timings can be compared.
inline Content Generate(int scale) {
    const int episodes = kEpisodesPerScale * scale;
    const int characters = kCharactersPerScale * scale;
    const int tutorials = kTutorialsPerScale * scale;
    // Three builders side by side: s for the static data, l for the messages and v for the save.
    Json s, l, v;
    s.Open("general").Open("initial_coin").Int("value", 300).Close().Close();
    s.Open("sound_cache").Texts("sound", {"button_click1", "popup_open", "door"}).Close();

    // Each section is closed by the line that opens the next one. When moving or adding a section,
    // keep that pairing, or the following sections end up nested inside it.
    s.Open("episodes");
    for (int e = 0; e < episodes; ++e)
        s.Open("ep_" + std::to_string(e))
            .Text("system_key", "ep_" + std::to_string(e))
            .Int("order", e + 1)
            .Text("first_mission", K("ms_", e, 0))
            .Text("first_place", K("pl_", e, 0))
            .Text("article", "ar_" + std::to_string(e))
            .Texts("places", Keys("pl_", e, 0, kPlaces, kPlaces))
            .Texts("puzzles", Keys("pz_", e, 0, kPuzzles, kPuzzles))
            .Texts("sounds", {"rain", "door"})
            .Close();
    // Mission m owns events m * 5 to m * 5 + 4, so mission 3 has events 15 to 19. The
    // user_missions section of the save repeats this split.
    s.Close().Open("missions");
    for (int e = 0; e < episodes; ++e)
        for (int m = 0; m < kMissions; ++m)
            s.Open(K("ms_", e, m))
                .Text("system_key", K("ms_", e, m))
                .Int("is_auto", 0)
                .Int("event_count", 5)
                .Texts("events", Keys("ev_", e, m * 5, 5, kEvents))
                .Texts("next_missions", {K("ms_", e, m + 1)})
                .Close();
    // The builder has no method for booleans, so required and repeat are added as raw text with
    // their own commas. Event i starts action i * 3: the 100 events start 100 different actions,
    // each the first of a chain of three.
    s.Close().Open("events");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kEvents; ++i)
            s.Open(K("ev_", e, i))
                .Text("system_key", K("ev_", e, i))
                .Int("source_type", 1)
                .Text("source_key", K("it_", e, i % kItems))
                .Int("type", 1 + i % 5)
                .Int("mode", 0)
                .Int("check_num", i % 3)
                .Raw(",\"required\":true,\"repeat\":false")
                .Text("action_key", K("ac_", e, i * 3 % kActions))
                .Close();
    // The types go round from 1 to 21. Every third action has an empty next_action, so the actions
    // form chains of three, such as 0, 1, 2 and then 3, 4, 5. Action 299 ends a chain, so none
    // points past the last one.
    s.Close().Open("actions");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kActions; ++i)
            s.Open(K("ac_", e, i))
                .Text("system_key", K("ac_", e, i))
                .Int("type", 1 + i % 21)
                .Text("target_key", ActionTarget(e, i, 1 + i % 21, tutorials))
                .Int("target_value", i % 4)
                .Text("value_str", "bgm_1")
                .Text("next_action", i % 3 == 2 ? "" : K("ac_", e, i + 1))
                .Close();
    // The flag is a comparison written as 0 or 1. It is set for scripts 0, 50, 100 and so on, six
    // in each episode.
    s.Close().Open("scripts");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kScripts; ++i)
            s.Open(K("sc_", e, i))
                .Text("system_key", K("sc_", e, i))
                .Text("character", "ch_" + std::to_string(i % characters))
                .Text("showing", "ch_" + std::to_string(i % characters))
                .Int("hidden", i % 50 == 0)
                .Int("image_no", 1 + i % 4)
                .Int("feel", i % 6)
                .Text("sound", "")
                .Int("vibration", 0)
                .Int("new_effect", 0)
                .Text("next_script", K("sc_", e, i + 1))
                .Close();
    // The three lists run in parallel with three entries each. Selection keys reach at most 19 * 3
    // + 2 = 59, so their modulo of 1000 never wraps.
    s.Close().Open("questions");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kQuestions; ++i)
            s.Open(K("qu_", e, i))
                .Text("system_key", K("qu_", e, i))
                .Texts("selections", Keys("qs_", e, i * 3, 3, 1000))
                .Texts("actions", Keys("ac_", e, i * 3, 3, kActions))
                .Ints("correct", {0, 1, 0})
                .Close();
    s.Close().Open("articles");
    for (int e = 0; e < episodes; ++e)
        s.Open("ar_" + std::to_string(e)).Text("system_key", "ar_" + std::to_string(e)).Close();
    s.Close().Open("notes");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kNotes; ++i)
            s.Open(K("nt_", e, i)).Text("system_key", K("nt_", e, i)).Text("img", K("note_", e, i)).Close();
    // Place i lists items i * 5 to i * 5 + 4. The last place ends at item 144, so the modulo does
    // not wrap and no item is listed twice.
    s.Close().Open("places");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kPlaces; ++i)
            s.Open(K("pl_", e, i))
                .Text("system_key", K("pl_", e, i))
                .Int("image_no", 1 + i % 3)
                .Texts("items", Keys("it_", e, i * 5, 5, kItems))
                .Text("script_key", K("sc_", e, i))
                .Text("base_sound", "rain")
                .Close();
    // The place is the reverse of the places' item lists: item 37 names place 7, whose list holds
    // items 35 to 39. The place of use is computed differently, (37 + 1) % 29 = 9 for the same
    // item.
    s.Close().Open("items");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kItems; ++i)
            s.Open(K("it_", e, i))
                .Text("system_key", K("it_", e, i))
                .Text("place", K("pl_", e, i / 5 % kPlaces))
                .Text("use_place", K("pl_", e, (i + 1) % kPlaces))
                .Int("init_state", i % 3)
                .Int("position_x", 100 + i)
                .Int("position_y", 200 + i)
                .Close();
    s.Close().Open("characters");
    for (int c = 0; c < characters; ++c)
        s.Open("ch_" + std::to_string(c))
            .Text("system_key", "ch_" + std::to_string(c))
            .Ints("image_idx", {1, 2, 3, 4, 5})
            .Int("image_exists", 1)
            .Int("eyes_y", 120)
            .Int("mouth_y", 80)
            .Ints("eye_anim", {1, 4, 1, 4, 1})
            .Ints("mouth_anim", {1, 1, 3, 3, 1})
            .Close();
    // Puzzle i fails into action i of the same episode, so kPuzzles must not exceed kActions.
    s.Close().Open("puzzles");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kPuzzles; ++i)
            s.Open(K("pz_", e, i))
                .Text("system_key", K("pz_", e, i))
                .Int("type", 1 + i % 4)
                .Int("hint", 1)
                .Text("character_key", "ch_1")
                .Text("fail_action", K("ac_", e, i))
                .Text("share_key", K("ps_", e, i))
                .Text("s_url", "u" + std::to_string(i))
                .Int("hidden", i % 10 == 0)
                .Int("hint_coin", 10)
                .Int("solve_coin", 30)
                .Int("retry", 1)
                .Int("undo", 1)
                .Int("size", 5)
                .Ints("answers", {1, 2, 3, 4, 5, 6})
                .Close();
    // Achievements are numbered from 1 and do not grow with the scale. The user record in the save
    // holds a handwritten list of eight grades, so a change of kAchievements calls for a change
    // there as well.
    s.Close().Open("achievements");
    for (int a = 1; a <= kAchievements; ++a)
        s.Open("acvm_" + std::to_string(a))
            .Text("system_key", "acvm_" + std::to_string(a))
            .Int("category", a)
            .Ints("goal_num", {3, 10, 30})
            .Close();
    s.Close().Open("tutorials");
    for (int t = 0; t < tutorials; ++t)
        s.Open("tu_" + std::to_string(t))
            .Text("system_key", "tu_" + std::to_string(t))
            .Text("next_tutorial", "tu_" + std::to_string(t + 1))
            .Int("show_view", 1)
            .Int("character_type", 1)
            .Int("bubble_type", 2)
            .Int("arrow_type", 1)
            .Int("arrow_angle", 90)
            .Int("hole_type", 3)
            .Int("script", t % 2)
            .Int("puzzle_hint", t % 3 == 0)
            .Close();
    // The first call ends the tutorials, the second the root object.
    s.Close().Close();

    // The messages form one flat object whose keys join a kind and a record key, such as
    // script.sc_0_5. Items and puzzles have two messages each. An episode adds 1 + 300 + 300 + 29
    // + 30 + 60 = 720 of them.
    for (int e = 0; e < episodes; ++e) {
        l.Text("episode.ep_" + std::to_string(e) + "_title", "사건 " + std::to_string(e));
        for (int i = 0; i < kScripts; ++i)
            l.Text("script." + K("sc_", e, i),
                   "대사 " + std::to_string(i) + " — 누가 불을 껐지? 탐정은 생각했다.");
        for (int i = 0; i < kItems; ++i)
            l.Text("item." + K("it_", e, i), "물건 " + std::to_string(i))
                .Text("item." + K("it_", e, i) + "_desc", "낡은 물건의 설명");
        for (int i = 0; i < kPlaces; ++i) l.Text("place." + K("pl_", e, i), "장소 " + std::to_string(i));
        for (int i = 0; i < kNotes; ++i)
            l.Text("note." + K("nt_", e, i), "수첩에 적은 내용 " + std::to_string(i));
        for (int i = 0; i < kPuzzles; ++i)
            l.Text("ptitle." + K("pz_", e, i), "퍼즐 " + std::to_string(i))
                .Text("pdesc." + K("pz_", e, i), "퍼즐을 푸세요");
    }
    l.Close();

    // The save has a single user. The episode and the character it names have records in the
    // sections below at every scale.
    v.Open("users")
        .Open("user_entity_id")
        .Text("entity_id", "user_entity_id")
        .Text("cur_episode", "ep_0_entity_id")
        .Texts("user_puzzles", {})
        .Texts("user_items", {})
        .Texts("user_characters", {"ch_1_entity_id"})
        .Int("game_cash", 120)
        .Ints("achievement_grades", {1, 0, 2, 0, 0, 1, 0, 0})
        .Texts("hidden_scripts", {"sc_0_0"})
        .Int("buy_hint", 2)
        .Int("bgm_on", 1)
        .Int("effect_on", 1)
        .Int("vibrate_on", 0)
        .Int("review", 0)
        .Close()
        .Close();
    // Per episode the save gets 1 + 20 + 100 + 200 + 29 + 150 + 30 = 530 records. With 50
    // characters and the user that makes 10,651 at scale 1.
    v.Open("user_episodes");
    for (int e = 0; e < episodes; ++e) {
        std::vector<std::string> missions, events, places, items, notes, puzzles;
        for (int i = 0; i < kMissions; ++i) missions.push_back(Id(e, K("ms_", e, i)));
        for (int i = 0; i < kEvents; ++i) events.push_back(Id(e, K("ev_", e, i)));
        for (int i = 0; i < kPlaces; ++i) places.push_back(Id(e, K("pl_", e, i)));
        // The episode lists only its first ten items and first five notes, although the user_items
        // section holds a record for all 150 items.
        for (int i = 0; i < 10; ++i) items.push_back(Id(e, K("it_", e, i)));
        for (int i = 0; i < 5; ++i) notes.push_back(Id(e, K("nt_", e, i)));
        // Puzzle ids carry no episode prefix, pz_0_3_entity_id, unlike those built with Id(). The
        // user_puzzles section builds them the same way.
        for (int i = 0; i < kPuzzles; ++i) puzzles.push_back(K("pz_", e, i) + "_entity_id");
        // The current mission and place are picked by position, so an episode needs at least four
        // missions and three places. The current action, number 7, is among the saved ones.
        v.Open("ep_" + std::to_string(e) + "_entity_id")
            .Text("entity_id", "ep_" + std::to_string(e) + "_entity_id")
            .Text("system_key", "ep_" + std::to_string(e))
            .Texts("user_missions", missions)
            .Texts("user_events", events)
            .Texts("user_places", places)
            .Texts("user_items", items)
            .Texts("user_notes", notes)
            .Texts("user_puzzles", puzzles)
            .Text("cur_mission", missions[3])
            .Text("cur_action", Id(e, K("ac_", e, 7)))
            .Text("cur_place", places[2])
            .Text("cur_bgm", "bgm_1")
            .Int("clear_time", 1700000000L + e)
            .Int("is_complete", 0)
            .Int("is_locked", 0)
            .Close();
    }
    v.Close().Open("user_missions");
    for (int e = 0; e < episodes; ++e)
        for (int m = 0; m < kMissions; ++m) {
            // The split of the events matches the static missions. Mission 19 lists events 95 to
            // 99 and actions 190 to 199, the last ones that have a save record.
            std::vector<std::string> events, actions;
            for (int i = 0; i < 5; ++i) events.push_back(Id(e, K("ev_", e, m * 5 + i)));
            for (int i = 0; i < 10; ++i) actions.push_back(Id(e, K("ac_", e, m * 10 + i)));
            v.Open(Id(e, K("ms_", e, m)))
                .Text("entity_id", Id(e, K("ms_", e, m)))
                .Text("system_key", K("ms_", e, m))
                .Texts("user_events", events)
                .Texts("user_actions", actions)
                .Close();
        }
    v.Close().Open("user_events");
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kEvents; ++i)
            v.Open(Id(e, K("ev_", e, i)))
                .Text("entity_id", Id(e, K("ev_", e, i)))
                .Text("system_key", K("ev_", e, i))
                .Int("is_completed", i % 2)
                .Int("check_num", 0)
                .Text("user_action", Id(e, K("ac_", e, i * 3 % kActions)))
                .Close();
    v.Close().Open("user_actions");
    // With 200 saved actions and 100 events, two actions name each event as their trigger: actions
    // 5 and 105 both name event 5.
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kSavedActions; ++i)
            v.Open(Id(e, K("ac_", e, i)))
                .Text("entity_id", Id(e, K("ac_", e, i)))
                .Text("system_key", K("ac_", e, i))
                .Text("trigger_event_id", Id(e, K("ev_", e, i % kEvents)))
                .Text("next_action", Id(e, K("ac_", e, i + 1)))
                .Int("correct_by_once", 0)
                .Int("last_order", -1)
                .Close();
    v.Close().Open("user_places");
    // Places 0 to 3 are open and the other 25 are locked.
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kPlaces; ++i) {
            std::vector<std::string> items;
            // The same five items as in the static record of the place, but as save ids.
            for (int j = 0; j < 5; ++j) items.push_back(Id(e, K("it_", e, (i * 5 + j) % kItems)));
            v.Open(Id(e, K("pl_", e, i)))
                .Text("entity_id", Id(e, K("pl_", e, i)))
                .Text("system_key", K("pl_", e, i))
                .Int("is_locked", i > 3)
                .Int("image_no", 1)
                .Texts("user_items", items)
                .Text("cur_script_key", K("sc_", e, i))
                .Close();
        }
    v.Close().Open("user_items");
    // The saved state uses the same i % 3 as init_state in the static items, so each item is saved
    // in its initial state.
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kItems; ++i)
            v.Open(Id(e, K("it_", e, i)))
                .Text("entity_id", Id(e, K("it_", e, i)))
                .Text("system_key", K("it_", e, i))
                .Int("state", i % 3)
                .Text("use_place", K("pl_", e, (i + 1) % kPlaces))
                .Close();
    v.Close().Open("user_puzzles");
    // Puzzles with an odd index are cleared. Scores go round from 10 down to 6.
    for (int e = 0; e < episodes; ++e)
        for (int i = 0; i < kPuzzles; ++i)
            v.Open(K("pz_", e, i) + "_entity_id")
                .Text("entity_id", K("pz_", e, i) + "_entity_id")
                .Text("system_key", K("pz_", e, i))
                .Int("idx", i)
                .Int("score", 10 - i % 5)
                .Int("clear_time", 1700000000L + i)
                .Int("is_cleared", i % 2)
                .Int("is_buy_hint", 0)
                .Int("is_buy_solution", 0)
                .Int("is_share_puzzle", 0)
                .Close();
    v.Close().Open("user_characters");
    for (int c = 0; c < characters; ++c)
        v.Open("ch_" + std::to_string(c) + "_entity_id")
            .Text("entity_id", "ch_" + std::to_string(c) + "_entity_id")
            .Text("system_key", "ch_" + std::to_string(c))
            .Ints("image_no_list", {1, 2, 4})
            .Close();
    v.Close().Close();
    return Content{s.str(), l.str(), v.str()};
}

// ---- the content on disk, one folder per scale

struct Folder {
    // This path has no slash at its end, while the writable one below does. Code that joins file
    // names relies on that difference.
    std::string content;
    std::string writable;
    std::size_t bytes = 0;
};

// A file that cannot be opened ends the process, since a benchmark without its content would
// measure nothing useful. Binary mode and the explicit length keep the bytes on disk equal to the
// string.
inline void WriteText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Reads through the engine's file utilities instead of stdio, so a parse that uses this pays for
// the engine's own file access.
inline std::string ReadText(const std::string& path) {
    std::string text;
    engine::FileUtils::shared().getFileData(path, text);
    return text;
}

// A static inside an inline function exists once in the program, so ContentOfScale() and the exit
// handler see the same list in whichever source file they are used.
inline std::vector<std::string>& Folders() {
    static std::vector<std::string> folders;
    return folders;
}

// A folder that cannot be removed is reported, and the loop goes on with the next one.
inline void RemoveFolders() {
    for (const std::string& folder : Folders()) {
        const std::string command = "rm -rf " + folder;
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", folder.c_str());
    }
}

// The returned reference stays valid for the rest of the run, because a std::map does not move its
// entries when other scales are added.
inline const Folder& ContentOfScale(int scale) {
    static std::map<int, Folder> folders;
    auto found = folders.find(scale);
    if (found != folders.end()) return found->second;
    // This must be a writable array, because mkdtemp() replaces the six X characters in place with
    // the name it has created.
    char name[] = "/tmp/game_data_content.XXXXXX";
    if (!mkdtemp(name)) std::abort();
    // The call to Folders() comes before atexit(), which fixes the order at exit: handlers and
    // static destructors run in reverse, so RemoveFolders() still finds the list alive. The
    // handler is registered only while the list is empty, so once.
    if (Folders().empty()) std::atexit(RemoveFolders);
    Folders().push_back(name);
    Folder folder{std::string(name) + "/content", std::string(name) + "/data/"};
    ::mkdir(folder.content.c_str(), 0700);
    ::mkdir(folder.writable.c_str(), 0700);
    const Content content = Generate(scale);
    WriteText(folder.content + "/velto_data.json", content.static_data);
    WriteText(folder.content + "/messages_ko_kr.json", content.locale);
    WriteText(folder.writable + "saved_user_data.json", content.save);
    // The sum of the three texts in bytes, reported by the load benchmark as its MB counter.
    folder.bytes = content.static_data.size() + content.locale.size() + content.save.size();
    return folders.emplace(scale, folder).first->second;
}

// Changes the shared file utilities for the whole process, so the last call wins. Call it again
// before working on a scale if another one may have been selected in between.
inline void UseContent(const Folder& folder) {
    engine::FileUtils::shared().setSearchPaths({folder.content});
    engine::FileUtils::shared().setWritablePath(folder.writable);
}

// Drops log lines and counts message boxes instead of showing them, for as long as the object
// lives. Setting the sinks returns those that were active, and the destructor puts them back, so
// nested objects must end in reverse order, as local variables do.
struct QuietPlatform {
    QuietPlatform() {
        engine::PlatformSinks sinks;
        sinks.log = [](const std::string&) {};
        sinks.messageBox = [](const std::string&, const std::string&) { ++boxes; };
        previous = engine::setPlatformSinks(std::move(sinks));
    }
    ~QuietPlatform() { engine::setPlatformSinks(previous); }
    // Shared by all objects of this type and never set back to 0, so the count survives the object
    // that caught the box.
    static inline int boxes = 0;
    engine::PlatformSinks previous;
};

}  // namespace game_data_content

// The demo content that the program runs on: it loads cleanly, every key it
// names exists, every story action type and event behaviour is used, and
// every text the story shows is in the locale file.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "support/PlatformCapture.h"
#include "support/story/StoryEnvironment.h"
#include "utils/string_util.h"

namespace {

// A file that cannot be opened gives an empty text and no error at this point, so callers assert
// on the returned pointer before they use it. The RefPtr keeps the parsed tree alive for as long
// as the test holds it.
engine::RefPtr<engine::Dictionary> ReadJson(const std::string& name) {
    std::ifstream in(std::string(CONTENT_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    return engine::RefPtr<engine::Dictionary>(JsonParser::parseToDictionary(json.c_str(), json.size()));
}

// An absent key, a null record and a value that is not a string all read as the empty text.
// Callers therefore use empty to mean that an optional key is not set.
std::string Text(engine::Dictionary* record, const char* key) {
    auto* value = record ? engine::as<engine::String>(record->objectForKey(key)) : nullptr;
    return value ? value->str() : "";
}

// Zero stands for an absent key, a null record or a value of another type as well as for a stored
// 0. Flags are read as nonzero, and a record that lacks its type reads as type 0.
int Int(engine::Dictionary* record, const char* key) {
    auto* value = record ? engine::as<engine::Integer>(record->objectForKey(key)) : nullptr;
    return value ? value->getValue() : 0;
}

// Elements that are not strings are left out, so the result can be shorter than the stored array.
// A missing array gives an empty list, and loops over it check nothing.
std::vector<std::string> Texts(engine::Dictionary* record, const char* key) {
    std::vector<std::string> texts;
    auto* array = record ? engine::as<engine::Array>(record->objectForKey(key)) : nullptr;
    if (!array) return texts;
    for (engine::Ref* element : *array)
        if (auto* text = engine::as<engine::String>(element)) texts.push_back(text->str());
    return texts;
}

// Both files are read anew for each test. A failed assertion in SetUp keeps the test body from
// running, which is why the helpers below use data_ and locale_ without looking at them again.
class DemoContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = ReadJson("velto_data.json");
        locale_ = ReadJson("messages_ko_kr.json");
        ASSERT_TRUE(data_);
        ASSERT_TRUE(locale_);
    }

    // ForEach and ExpectRecord use the result directly, so a category named to them has to be in
    // the data file as a dictionary.
    engine::Dictionary* Category(const char* name) const {
        return engine::as<engine::Dictionary>(data_->objectForKey(name));
    }
    void ForEach(const char* category,
                 const std::function<void(const std::string&, engine::Dictionary*)>& f) const {
        Category(category)->forEachConst([&](const std::string& key, engine::Ref* value) {
            f(key, engine::as<engine::Dictionary>(value));
        });
    }
    // The key names a record of the category.
    void ExpectRecord(const char* category, const std::string& key, const std::string& from) const {
        // An expectation and not an assertion, so one run lists every broken link. An empty key is
        // looked up like any other, which makes a reference mandatory unless the caller first
        // tests it for being empty.
        EXPECT_NE(Category(category)->objectForKey(key), nullptr)
            << from << " names " << category << " " << key;
    }
    void ExpectText(const std::string& key) const {
        EXPECT_NE(locale_->objectForKey(key), nullptr) << "no text " << key;
    }

    engine::RefPtr<engine::Dictionary> data_;
    engine::RefPtr<engine::Dictionary> locale_;
};

TEST_F(DemoContentTest, LoadsWithoutAFailedCheck) {
    // The capture exists before the environment and outlives it, because the inner block ends
    // first. Checks that fail while the content loads or while the environment is torn down are
    // both recorded.
    testing_support::PlatformCapture capture;
    {
        testing_support::StoryEnvironment environment(CONTENT_SOURCE_DIR);
        DataController* data = environment.data();
        EXPECT_EQ(data->GetEpisodeList()->count(), 2u);
        // The demo's starting ink ("initial_coin"): enough to buy the shown
        // answer of every puzzle of the demo story.
        EXPECT_EQ(data->GetGameCash(), 2000);
    }
    // The message after the expectation is evaluated only when it fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(capture.assertTexts().empty()) << capture.assertTexts().front();
}

TEST_F(DemoContentTest, UsesEveryActionTypeAndEventBehaviour) {
    std::set<int> types, behaviours, categories;
    ForEach("actions",
            [&](const std::string&, engine::Dictionary* action) { types.insert(Int(action, "type")); });
    ForEach("events",
            [&](const std::string&, engine::Dictionary* event) { behaviours.insert(Int(event, "type")); });
    ForEach("achievements", [&](const std::string&, engine::Dictionary* record) {
        categories.insert(Int(record, "category"));
    });
    std::set<int> all_types, all_behaviours, all_categories;
    for (int t = 1; t <= 21; ++t) all_types.insert(t);
    for (int b = 1; b <= 5; ++b) all_behaviours.insert(b);
    for (int c = 1; c <= 8; ++c) all_categories.insert(c);
    // Comparing whole sets works both ways: an unused type fails, and so does a number outside 1
    // to 21. An action without a type adds 0 and fails here too.
    EXPECT_EQ(types, all_types);
    EXPECT_EQ(behaviours, all_behaviours);
    EXPECT_EQ(categories, all_categories);
}

TEST_F(DemoContentTest, EveryNamedRecordExists) {
    // What each action type's target key names.
    const std::map<int, const char*> targets = {
        {1, "puzzles"}, {2, "scripts"}, {3, "questions"}, {4, "articles"}, {5, "notes"},   {6, "notes"},
        {7, "items"},   {8, "items"},   {9, "items"},     {10, "places"},  {11, "items"},  {12, "places"},
        {13, "events"}, {14, "events"}, {15, "events"},   {16, "items"},   {17, "places"}, {20, "tutorials"}};
    ForEach("actions", [&](const std::string& key, engine::Dictionary* action) {
        // Each action repeats its own key in system_key, so renaming one means changing both
        // places.
        EXPECT_EQ(Text(action, "system_key"), key);
        const int type = Int(action, "type");
        // Types 18, 19 and 21 have no row, so their target keys are not looked up here. The target
        // of type 21 is a picture name, which is compared with the art manifest in the test of the
        // story screens.
        if (auto target = targets.find(type); target != targets.end())
            ExpectRecord(target->second, Text(action, "target_key"), key);
        // Type 11 refers to two records: an item in target_key, checked through the table above,
        // and a place in value_str.
        if (type == 11) ExpectRecord("places", Text(action, "value_str"), key);
        // Type 17 also has two references, a place in target_key and a script in value_str.
        if (type == 17) ExpectRecord("scripts", Text(action, "value_str"), key);
        // Only the next link is checked. Since each action in the category is visited, longer
        // chains are covered link by link.
        if (!Text(action, "next_action").empty()) ExpectRecord("actions", Text(action, "next_action"), key);
    });
    ForEach("events", [&](const std::string& key, engine::Dictionary* event) {
        ExpectRecord("actions", Text(event, "action_key"), key);
        // Only events of type 3 may leave out source_key. For the other types it has to be
        // present, but it is not looked up in a category.
        if (Int(event, "type") != 3) {
            EXPECT_FALSE(Text(event, "source_key").empty()) << key;
        }
    });
    ForEach("missions", [&](const std::string& key, engine::Dictionary* mission) {
        for (const std::string& event : Texts(mission, "events")) ExpectRecord("events", event, key);
        for (const std::string& next : Texts(mission, "next_missions")) ExpectRecord("missions", next, key);
    });
    // The first mission, first place and article are mandatory, because an empty key fails the
    // lookup. The lists of places and puzzles may be empty, but what they name must exist.
    ForEach("episodes", [&](const std::string& key, engine::Dictionary* episode) {
        ExpectRecord("missions", Text(episode, "first_mission"), key);
        ExpectRecord("places", Text(episode, "first_place"), key);
        ExpectRecord("articles", Text(episode, "article"), key);
        for (const std::string& place : Texts(episode, "places")) ExpectRecord("places", place, key);
        for (const std::string& puzzle : Texts(episode, "puzzles")) ExpectRecord("puzzles", puzzle, key);
        ExpectText("episode." + key + "_title");
    });
    ForEach("places", [&](const std::string& key, engine::Dictionary* place) {
        for (const std::string& item : Texts(place, "items")) {
            ExpectRecord("items", item, key);
            // The link between a place and its item is stored on both sides: the place lists the
            // item and the item names its place. The two must agree, so an item cannot be listed
            // by two places. Moving an item means editing three values: both lists and the item's
            // own place.
            EXPECT_EQ(Text(engine::as<engine::Dictionary>(Category("items")->objectForKey(item)), "place"),
                      key);
        }
        ExpectText("place." + key);
    });
    ForEach("questions", [&](const std::string& key, engine::Dictionary* question) {
        const std::vector<std::string> selections = Texts(question, "selections");
        // One action belongs to each selection, so the two lists must be equally long. Three
        // selections with two actions would fail here even if all the named records exist.
        EXPECT_EQ(Texts(question, "actions").size(), selections.size()) << key;
        for (const std::string& action : Texts(question, "actions")) ExpectRecord("actions", action, key);
        for (const std::string& selection : selections) ExpectText("question." + selection);
    });
    ForEach("scripts", [&](const std::string& key, engine::Dictionary* line) {
        ExpectText("script." + key);
        // Both are optional: a line may have no speaker and show nobody.
        for (const char* who : {"character", "showing"}) {
            if (!Text(line, who).empty()) ExpectRecord("characters", Text(line, who), key);
        }
        if (!Text(line, "next_script").empty()) ExpectRecord("scripts", Text(line, "next_script"), key);
    });
    ForEach("tutorials", [&](const std::string& key, engine::Dictionary* step) {
        // Unlike the other categories, a tutorial's key is the text key itself, without a prefix.
        ExpectText(key);
        if (!Text(step, "next_tutorial").empty()) ExpectRecord("tutorials", Text(step, "next_tutorial"), key);
    });
    ForEach("items", [&](const std::string& key, engine::Dictionary*) {
        ExpectText("item." + key);
        ExpectText("item." + key + "_desc");
    });
    ForEach("notes", [&](const std::string& key, engine::Dictionary*) { ExpectText("note." + key); });
    ForEach("characters", [&](const std::string& key, engine::Dictionary*) {
        // The key goes between the prefix and the suffix, so c_hana needs character.c_hana_name
        // and character.c_hana_job.
        ExpectText("character." + key + "_name");
        ExpectText("character." + key + "_job");
    });
}

// The pictures the screens name after records (episode thumbnails, issue
// numbers, article pictures) are in the generated art, and the texts the
// title, main menu, episode list and newspaper look up are in the locale
// file.
TEST_F(DemoContentTest, ScreensFindThePicturesAndTextsTheyNameAfterRecords) {
    engine::RefPtr<engine::Dictionary> art = ReadJson("art_manifest.json");
    ASSERT_TRUE(art);
    std::set<std::string> pictures;
    // Without an image list the set stays empty, and the picture expectations below then fail one
    // by one.
    if (auto* images = engine::as<engine::Array>(art->objectForKey("images"))) {
        for (engine::Ref* image : *images)
            pictures.insert(Text(engine::as<engine::Dictionary>(image), "name"));
    }
    auto expect_picture = [&](const std::string& name, const std::string& from) {
        EXPECT_EQ(pictures.count(name), 1u) << from << " shows " << name;
    };
    expect_picture("episode05_no_1.png", "the newspaper");
    ForEach("episodes", [&](const std::string& key, engine::Dictionary* episode) {
        expect_picture(key + "_thumb.png", key);
        // The episode05 part is fixed for all episodes and only the number varies: order 2 needs
        // episode05_no_2.png. An episode without an order would ask for number 0.
        expect_picture("episode05_no_" + std::to_string(Int(episode, "order")) + ".png", key);
    });
    ForEach("articles", [&](const std::string& key, engine::Dictionary*) {
        expect_picture(key + "_picture.png", key);
        ExpectText("article." + key + "_title");
        ExpectText("article." + key + "_desc");
    });
    for (const char* key :
         {"episode_selection",  "main_collection", "main_setting", "main_fb",      "shop_facebook",
          "required_kakaotalk", "share_desc",      "share_title",  "quit_game",    "episode_list",
          "new_game",           "continue_game",   "progress",     "puzzle",       "lock_comment",
          "alert_new",          "alert_continue",  "close",        "article_date", "review_desc",
          "review_later",       "review_ok"})
        ExpectText(key);
}

// Each puzzle holds the parameters its kind reads, picked by its key as the
// puzzle frame picks the kind.
TEST_F(DemoContentTest, PuzzlesHoldTheParametersOfTheirKind) {
    // One row per kind, in the puzzle frame's key order; each kind lists the
    // parameters it reads (an empty list: its parameters are still to come).
    // The find-the-object game's parameters (on the board and on the search
    // pages).
    const std::vector<const char*> kSearchKeys = {"obj_num",   "x_size",    "y_size",     "obj_name",
                                                  "obj_images", "obj_arrange", "obj_touch", "obj_degrees"};
    // The order of the rows matters, because the first matching pattern decides. p_figure_1 and
    // p_figure_4 must meet their own row before the general figure row, which would match them too
    // and demand other parameters. p_figure_14 does not match the narrow pattern, since [14]
    // stands for a single character, and goes on to the general one.
    const struct {
        // The leading ^ matters: p_dup_memory_1 ends in p_memory_1, so without it the earlier
        // memory row could claim that key and, having no parameters, check nothing.
        const char* pattern;
        std::vector<const char*> keys;
    } kinds[] = {
        {"^p_shuffle_[0-9]+$", {"system_key", "x_size", "y_size", "shuffle_num"}},
        {"^p_memory_[0-9]+$", {}},  // reads no parameters: its pictures come from its key
        {"^p_draw_[0-9]+$",
         {"stage_width", "stage_height", "dot_num", "line_num", "dot_alias", "dot_list_x", "dot_list_y",
          "line_list_1", "line_list_2"}},
        {"^p_beaker_[0-9]+$", {"names", "fulls", "remains", "answer_index", "answer_remain"}},
        {"^p_jigsaw_[0-9]+$", {"system_key", "position_x", "position_y", "i_align", "s_align"}},
        {"^p_punch_card_[0-9]+$",
         {"character_list", "card_cap_1", "card_cap_2", "card_degree_1", "card_degree_2"}},
        {"^p_hanoi_[0-9]+$", {"tower_num", "block_num"}},
        {"^p_match_[0-9]+$", {"init_set", "asset_name", "res1", "move_num"}},
        {"^p_balance_[0-9]+$", {"object_weight", "scale_size", "weights"}},
        {"^p_clock_[0-9]+$", {"clue_images", "answer_images", "answer_labels", "solutions"}},
        {"^p_figure_[14]$",
         {"system_key", "block_num", "point_x", "point_y", "block_info", "block_widths", "block_heights",
          "solutions", "solution_width", "solution_height"}},
        {"^p_figure_[0-9]+$",
         {"system_key", "block_num", "rotate_angle", "point_x", "point_y", "rotated_angle", "com_point_x",
          "com_point_y", "com_rotated_angle", "frame_y", "same_blocks"}},
        {"^p_start_button_[0-9]+$", kSearchKeys},
        {"^p_sliding_block_[0-9]+$",
         {"obj_arrange", "obj_images", "x_size", "y_size", "height", "move_restrict", "agent", "solutions"}},
        {"^p_key_1$", {"system_key", "solution_obj_index", "obj_num", "img_num", "pos_x", "pos_y"}},
        {"^p_drug_[0-9]+$", {"x_size", "y_size", "drugs", "solutions", "answers"}},
        {"^p_dup_memory_[0-9]+$",
         {"solution_index_num", "x_num", "y_num", "x_margin", "y_floor_margin", "asset_name"}},
        {"^p_connect_same_[0-9]+$", {"x_num", "y_num", "img_x_num", "img_y_num", "input_arr", "asset_name", "solution_arr"}},
        {"^p_circuit_[0-9]+$", {"x_size", "y_size", "fixed_lines", "solutions"}},
        {"^p_arrange_num_[0-9]+$", {"x_size", "y_size", "block_num", "solution"}},
        {"^p_cross_button_[0-9]+$", {"system_key", "blocks", "blocks_width", "blocks_height", "asset_name"}},
        {"^p_updown_[0-9]+$", {"blocks", "block_num", "offset_num", "block_y_margin", "solutions"}},
        {"^p_solitaire_1$", {"width", "height", "block_y_margin", "empty_idx", "remain_goal", "system_key"}},
        {"^p_rotate_block_[0-9]+$", {"x_size", "y_size"}},
        {"p_magic_square_1",
         {"fixed_objs", "card_objs", "complete_nums", "block_num_x", "block_num_y", "card_frame_num", "object_num",
          "fixed_objs_index", "solutions"}},
        {"^p_pushpush_[0-9]?$",
         {"back_img", "tile_img", "goal_img", "obj_img", "player_img", "x_size", "y_size", "stage"}},
        {"^p_maze_[0-9]?$", {"row", "column"}},
    };
    ForEach("puzzles", [&](const std::string& key, engine::Dictionary* puzzle) {
        ExpectText("ptitle." + key);
        ExpectText("pdesc." + key);
        // The fail action and the share key are optional. The share text is looked up by the
        // stored share_key and not by the puzzle's own key, so several puzzles can use one text.
        if (!Text(puzzle, "fail_action").empty()) ExpectRecord("actions", Text(puzzle, "fail_action"), key);
        if (!Text(puzzle, "share_key").empty()) ExpectText("pshare." + Text(puzzle, "share_key"));
        // Filled by the puzzle's type first and otherwise by its key. If neither fits, it stays
        // empty and only the unknown kind is reported, without a trail of missing parameters.
        std::vector<const char*> needed;
        bool known = false;
        // Type 1 is settled by the type alone, so its key is not matched against the table.
        if (Int(puzzle, "type") == 1) {
            needed = {"picker_num", "val_range", "solutions"};
            known = true;
        }
        // The search pages' descriptions.
        if (Int(puzzle, "type") == 3) {
            needed = {"descs"};
            // Each type 3 puzzle needs its descriptions, but only these two also carry the
            // parameters of the find-the-object game. A new search page with that game on it has
            // to be added here.
            if (key == "p_search_1" || key == "p_search_2")
                needed.insert(needed.end(), kSearchKeys.begin(), kSearchKeys.end());
            known = true;
        }
        for (const auto& kind : kinds) {
            // Serves two cases: it skips the table for the types settled above, and it ends the
            // loop after the first match so that a later, wider pattern cannot replace the
            // parameters.
            if (known) break;
            if (StringUtil::isRegMatch(key.c_str(), kind.pattern)) {
                needed = kind.keys;
                known = true;
            }
        }
        EXPECT_TRUE(known) << key << " is of no known kind";
        for (const char* parameter : needed) {
            // Only presence is checked. A value of the wrong type or an empty list passes.
            EXPECT_NE(puzzle->objectForKey(parameter), nullptr) << key << " " << parameter;
        }
    });
}

// Every puzzle's guide comments on its result: a guide of the result popup
// with its portraits, a comment for every score, and its pages' texts.
TEST_F(DemoContentTest, PuzzlesHaveTheirGuideAndPages) {
    ForEach("puzzles", [&](const std::string& key, engine::Dictionary* puzzle) {
        const std::string guide = Text(puzzle, "character_key");
        // The assertion returns from this callback only, so the remaining puzzles are still
        // checked. It also guarantees for the prefix below that a guide other than c_hana is
        // c_minho.
        ASSERT_TRUE(guide == "c_hana" || guide == "c_minho") << key << " has the guide " << guide;
        ExpectRecord("characters", guide, key);
        const std::string prefix = guide == "c_hana" ? "f_" : "m_";
        // Two results, eleven scores and two variants make 44 texts per guide, from
        // petc.f_success_0_1 to petc.f_fail_10_2 for c_hana.
        for (const char* result : {"success", "fail"})
            for (int score = 0; score <= 10; ++score)
                for (int variant : {1, 2})
                    ExpectText("petc." + prefix + result + "_" + std::to_string(score) + "_" +
                               std::to_string(variant));
        ExpectText("phint." + key);
        // Here descs names pages, each with its own description text. Puzzles without the list
        // have nothing more to check.
        for (const std::string& page : Texts(puzzle, "descs")) ExpectText("pdesc." + page);
    });
}

// The pictures the frame builds from a puzzle's key: the picture quiz's
// picture and the hint picture of a puzzle whose hint is one.
TEST_F(DemoContentTest, PuzzlePicturesAreInTheArtManifest) {
    engine::RefPtr<engine::Dictionary> art = ReadJson("art_manifest.json");
    ASSERT_TRUE(art);
    std::set<std::string> pictures;
    // The list is used directly, so the manifest must have an images array.
    for (engine::Ref* element : *engine::as<engine::Array>(art->objectForKey("images")))
        pictures.insert(Text(engine::as<engine::Dictionary>(element), "name"));
    ForEach("puzzles", [&](const std::string& key, engine::Dictionary* puzzle) {
        // Only type 1 puzzles need a quiz picture, named by putting quiz_thumb_ before the
        // puzzle's key.
        if (Int(puzzle, "type") == 1) {
            EXPECT_TRUE(pictures.count("quiz_thumb_" + key + ".png")) << key;
        }
        // Only hint value 2 calls for a picture. The hint text is required of each puzzle in the
        // test of guides and pages.
        if (Int(puzzle, "hint") == 2) {
            EXPECT_TRUE(pictures.count(key + "_hint.png")) << key;
        }
    });
}

// The place screen draws a place's items in their order, each later one
// over the ones before and taking the touch first: an item whose shown
// picture lies wholly under a later item's could never be touched.
TEST_F(DemoContentTest, NoItemLiesWhollyUnderALaterItemOfItsPlace) {
    engine::RefPtr<engine::Dictionary> art = ReadJson("art_manifest.json");
    ASSERT_TRUE(art);
    // Width and height by picture name. Pictures without a size of exactly two integers are left
    // out, and the items that use them are then not compared.
    std::map<std::string, std::pair<int, int>> sizes;
    for (engine::Ref* element : *engine::as<engine::Array>(art->objectForKey("images"))) {
        auto* image = engine::as<engine::Dictionary>(element);
        auto* size = engine::as<engine::Array>(image->objectForKey("size"));
        if (!size || size->count() != 2) continue;
        auto* width = engine::as<engine::Integer>(size->objectAtIndex(0));
        auto* height = engine::as<engine::Integer>(size->objectAtIndex(1));
        if (width && height) sizes[Text(image, "name")] = {width->getValue(), height->getValue()};
    }
    // Edges in the units of the item positions, with right and top computed as position plus
    // picture size.
    struct Box {
        std::string key;
        int left, bottom, right, top;
    };
    // The vectors keep the order in which ForEach visits the items, and a later index is taken as
    // drawn later. The check therefore depends on that visit following the order of the place
    // screen.
    std::map<std::string, std::vector<Box>> places;
    ForEach("items", [&](const std::string& key, engine::Dictionary* item) {
        // The picture of state 1 stands for the item's size, whatever its initial state is.
        auto size = sizes.find(key + "_1.png");
        // Leaves only this callback: an item without a place or without a known picture size
        // cannot be compared, and the others go on.
        if (Text(item, "place").empty() || size == sizes.end()) return;
        const int x = Int(item, "position_x"), y = Int(item, "position_y");
        places[Text(item, "place")].push_back({key, x, y, x + size->second.first, y + size->second.second});
    });
    for (const auto& [place, items] : places)
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Box& under = items[i];
                const Box& over = items[j];
                // Shared edges count as covered, so two equal boxes at the same position fail. An
                // item spanning 10 to 50 on both axes fails under one spanning 0 to 60, but passes
                // if the later one ends at 49 on either axis, because a strip stays free to touch.
                EXPECT_FALSE(under.left >= over.left && under.bottom >= over.bottom && under.right <= over.right &&
                             under.top <= over.top)
                    << place << ": " << under.key << " lies under " << over.key;
            }
}

// Every picture and sound the story screens name for the demo story is in
// the generated art and sound: places, items, prologues, portraits (still
// pictures, or atlases with their base, eye and mouth frames), the
// new-character reveal, the emotion marks and the bottom bar.
TEST_F(DemoContentTest, EveryPictureAndSoundTheStoryScreensNameIsGenerated) {
    engine::RefPtr<engine::Dictionary> art = ReadJson("art_manifest.json");
    engine::RefPtr<engine::Dictionary> sound = ReadJson("sound_manifest.json");
    ASSERT_TRUE(art);
    ASSERT_TRUE(sound);
    std::set<std::string> images, sounds;
    // Frame names grouped by atlas, because a frame has to be in the very atlas that the screen
    // loads.
    std::map<std::string, std::set<std::string>> atlases;
    for (engine::Ref* element : *engine::as<engine::Array>(art->objectForKey("images")))
        images.insert(Text(engine::as<engine::Dictionary>(element), "name"));
    for (engine::Ref* element : *engine::as<engine::Array>(art->objectForKey("atlases"))) {
        auto* atlas = engine::as<engine::Dictionary>(element);
        for (engine::Ref* frame : *engine::as<engine::Array>(atlas->objectForKey("frames")))
            atlases[Text(atlas, "name")].insert(Text(engine::as<engine::Dictionary>(frame), "name"));
    }
    for (engine::Ref* element : *engine::as<engine::Array>(sound->objectForKey("sounds")))
        sounds.insert(Text(engine::as<engine::Dictionary>(element), "name"));
    const auto expect_image = [&](const std::string& name, const std::string& from) {
        EXPECT_EQ(images.count(name), 1u) << from << " shows " << name;
    };
    const auto expect_frames = [&](const std::string& atlas, const std::vector<std::string>& frames,
                                   const std::string& from) {
        // An assertion, so that the lambda returns when the atlas is unknown. Otherwise the
        // indexing below would add an empty atlas and report each of its frames as well.
        ASSERT_EQ(atlases.count(atlas), 1u) << from << " loads " << atlas;
        for (const std::string& frame : frames)
            EXPECT_EQ(atlases[atlas].count(frame), 1u) << from << " shows " << atlas << " " << frame;
    };

    // States an item takes on its place: its first and those the story sets.
    std::map<std::string, std::set<int>> states;
    ForEach("items", [&](const std::string& key, engine::Dictionary* item) {
        // An item without a place gets no state here, so it needs only its thumbnail unless an
        // action gives it a state.
        if (!Text(item, "place").empty()) states[key].insert(Int(item, "init_state"));
        expect_image(key + "_thumb.png", key);
    });
    ForEach("actions", [&](const std::string& key, engine::Dictionary* action) {
        const std::string target = Text(action, "target_key");
        // Type 9 puts the item named by target_key into the state target_value. Collecting these
        // as a set asks for each picture once, however many actions set the same state.
        if (Int(action, "type") == 9) states[target].insert(Int(action, "target_value"));
        // For type 21 the target key is a picture name without its extension.
        if (Int(action, "type") == 21) expect_image(target + ".png", key);
    });
    // States below 1 need no picture. An item that starts at 0 and is later set to 2 needs only
    // its picture ending in _2.png.
    for (const auto& [item, item_states] : states)
        for (int state : item_states)
            if (state >= 1) expect_image(item + "_" + std::to_string(state) + ".png", item);
    ForEach("places", [&](const std::string& key, engine::Dictionary* place) {
        // The background's number comes from image_no, and a place without that value would be
        // asked for a picture ending in _0.png.
        expect_image(key + "_" + std::to_string(Int(place, "image_no")) + ".png", key);
        expect_image(key + "_thumb3.png", key);
        if (!Text(place, "base_sound").empty()) {
            EXPECT_EQ(sounds.count(Text(place, "base_sound")), 1u) << key;
        }
    });

    ForEach("scripts", [&](const std::string& key, engine::Dictionary* line) {
        if (!Text(line, "sound").empty()) {
            EXPECT_EQ(sounds.count(Text(line, "sound")), 1u) << key;
        }
        const std::string shown = Text(line, "showing");
        // A line that shows nobody needs no portrait. The return comes after the sound check, so
        // such a line still has its sound checked.
        if (shown.empty()) return;
        // A first meeting is revealed with the character's own pictures.
        if (Int(line, "new_effect")) {
            expect_image(shown + "_new.png", key);
            expect_image(shown + "_new_back.png", key);
        }
        // Used without a null check in the lambda below, so the shown character must exist. The
        // test of named records reports a wrong name by its script.
        auto* character = engine::as<engine::Dictionary>(Category("characters")->objectForKey(shown));
        const int pose = Int(line, "image_no");
        // Reads the frame count of the current pose. Poses count from 1 and the list from 0, so
        // pose 1 reads element 0. A missing list or a pose outside it gives 0, which means no
        // animation.
        const auto count = [&](const char* field) {
            auto* counts = engine::as<engine::Array>(character->objectForKey(field));
            // The lower bound has to be tested separately: pose 0 would pass the size comparison
            // and then read index -1.
            auto* value = counts && pose >= 1 && static_cast<std::size_t>(pose) <= counts->count()
                              ? engine::as<engine::Integer>(counts->objectAtIndex(pose - 1))
                              : nullptr;
            return value ? value->getValue() : 0;
        };
        char stem[64];
        // The pose is padded to two digits, so c_hana in pose 3 gives c_hana_03. The same stem
        // names the still picture, the atlas and the atlas's frames.
        std::snprintf(stem, sizeof stem, "%s_%02d", shown.c_str(), pose);
        // It takes at least two frames to move, so a count of 1 is treated as still.
        const bool eyes = count("eye_anim") >= 2, mouth = count("mouth_anim") >= 2;
        // Without moving parts the base is a picture of its own. As soon as the eyes or the mouth
        // move, the base is expected inside the atlas instead, and a separate picture does not
        // satisfy the check.
        if (!eyes && !mouth) {
            expect_image(std::string(stem) + "_base.png", key);
            return;
        }
        std::vector<std::string> frames{std::string(stem) + "_base.png"};
        // Three frames are required of each moving part, whatever its count says. For c_hana_03
        // with moving eyes these are c_hana_03_e_01.png to c_hana_03_e_03.png.
        for (int i = 1; i <= 3; ++i) {
            // Large enough for the longest stem: 63 characters plus a 9-character ending and the
            // terminator make 73.
            char frame[80];
            if (eyes) {
                std::snprintf(frame, sizeof frame, "%s_e_%02d.png", stem, i);
                frames.push_back(frame);
            }
            if (mouth) {
                std::snprintf(frame, sizeof frame, "%s_m_%02d.png", stem, i);
                frames.push_back(frame);
            }
        }
        expect_frames(stem, frames, key);
    });

    std::vector<std::string> marks{"expression_surprise.png", "expression_shock.png",
                                   "expression_wonder.png"};
    // The zero is added by hand below 10, giving 01 to 09 and then 10 to 15. With the three single
    // marks and the seven mixed ones, the atlas needs 25 frames.
    for (int i = 1; i <= 15; ++i)
        marks.push_back("expression_anger_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
    for (int i = 1; i <= 7; ++i) marks.push_back("expression_mix_0" + std::to_string(i) + ".png");
    expect_frames("expression", marks, "the emotion marks");
    expect_frames("new_character_popup",
                  {"new_character_popup_bg.png", "new_character_popup_bottom_bg.png",
                   "new_character_popup_label_bg.png", "new_character_popup_label.png",
                   "new_character_popup_white_bg.png", "new_character_popup_info_line.png"},
                  "the new-character reveal");
    for (const char* picture :
         {"prologue_btn.png", "interview_ui_background.png", "interview_ui_next_button.png", "mode_hint.png",
          "note_bg_top.png", "common_button_return.png"})
        expect_image(picture, "the place screen");
    // Three buttons with five looks each need 15 pictures, from main_b(01)_01.png to
    // main_b(03)_05.png. The parentheses are part of the file name.
    for (int button = 1; button <= 3; ++button)
        for (int look = 1; look <= 5; ++look) {
            char name[32];
            std::snprintf(name, sizeof name, "main_b(%02d)_%02d.png", button, look);
            expect_image(name, "the bottom bar");
        }
    // Sounds that are named here directly and not by a script or place record, so the loops above
    // would not notice if one were missing.
    for (const char* effect :
         {"typing1", "typing2", "typing3", "typing4", "new_character", "tension", "walking"})
        EXPECT_EQ(sounds.count(effect), 1u) << effect;
}

// The place screen's menus and the tutorial overlay find their pictures:
// every place's two movement thumbnails, each note's picture, the bag's,
// notebook's and top menu's pictures, and the tutorial atlas with the
// guide, bubble and highlight of every step.
TEST_F(DemoContentTest, MenusAndTutorialOverlayFindTheirPictures) {
    engine::RefPtr<engine::Dictionary> art = ReadJson("art_manifest.json");
    ASSERT_TRUE(art);
    std::set<std::string> images;
    std::map<std::string, std::set<std::string>> atlases;
    for (engine::Ref* element : *engine::as<engine::Array>(art->objectForKey("images")))
        images.insert(Text(engine::as<engine::Dictionary>(element), "name"));
    for (engine::Ref* element : *engine::as<engine::Array>(art->objectForKey("atlases"))) {
        auto* atlas = engine::as<engine::Dictionary>(element);
        for (engine::Ref* frame : *engine::as<engine::Array>(atlas->objectForKey("frames")))
            atlases[Text(atlas, "name")].insert(Text(engine::as<engine::Dictionary>(frame), "name"));
    }
    const auto expect_image = [&](const std::string& name, const std::string& from) {
        EXPECT_EQ(images.count(name), 1u) << from << " shows " << name;
    };
    const auto expect_frame = [&](const std::string& name, const std::string& from) {
        // If the tutorial atlas is missing, the indexing creates an empty one and each expected
        // frame is reported as a failure.
        EXPECT_EQ(atlases["tutorial"].count(name), 1u) << from << " shows tutorial " << name;
    };
    ForEach("places", [&](const std::string& key, engine::Dictionary*) {
        // The third thumbnail of a place is covered by the test of the story screens.
        expect_image(key + "_thumb1.png", key);
        expect_image(key + "_thumb2.png", key);
    });
    ForEach("notes", [&](const std::string& key, engine::Dictionary* note) {
        // A note's picture is optional and is stored without its extension.
        if (!Text(note, "img").empty()) expect_image(Text(note, "img") + ".png", key);
    });
    for (const char* picture :
         {"movement_thum_here.png", "movement_button_next.png", "bag_ui_bg_top.png", "bag_ui_bg_bottom.png",
          "bag_popup_bg.png", "bag_confirm_button.png", "bag_description_bg.png", "bag_item_thum_guide.png",
          "note_popup_bg.png", "interview_menu_button.png", "interview_icon_background.png",
          "interview_icon_bag.png", "interview_icon_note.png", "interview_icon_collection.png",
          "interview_icon_button.png", "new_icon.png", "block_bg_50.png", "block_bg_70.png"})
        expect_image(picture, "the place screen's menus");
    // Six tabs with two looks each need 12 pictures, from note_icon_01_01.png to
    // note_icon_06_02.png.
    for (int tab = 1; tab <= 6; ++tab)
        for (int look = 1; look <= 2; ++look) {
            char name[32];
            std::snprintf(name, sizeof name, "note_icon_%02d_%02d.png", tab, look);
            expect_image(name, "the notebook");
        }
    for (const char* frame : {"tutorial_hole.png", "tutorial_arrow.png"}) expect_frame(frame, "the overlay");
    // All seven highlights are required, whether or not a step of the demo uses them.
    for (int type = 1; type <= 7; ++type) {
        char name[40];
        std::snprintf(name, sizeof name, "tutorial_highlight_%02d.png", type);
        expect_frame(name, "the overlay");
    }
    // Collects what the steps ask for across the whole tutorial, for the comparison at the end.
    std::set<std::string> kinds;
    ForEach("tutorials", [&](const std::string& key, engine::Dictionary* step) {
        char name[40];
        // A type of 0, or none at all, means a step without a guide figure, so no frame is looked
        // up. The bubble below follows the same rule.
        if (Int(step, "character_type") > 0) {
            std::snprintf(name, sizeof name, "tutorial_character_%02d.png", Int(step, "character_type"));
            expect_frame(name, key);
        }
        if (Int(step, "bubble_type") > 0) {
            std::snprintf(name, sizeof name, "tutorial_bubble_%02d.png", Int(step, "bubble_type"));
            expect_frame(name, key);
        }
        // These keys hold numbers and count when they are nonzero. One step can add several kinds.
        for (const char* flag :
             {"script", "search", "move", "bag", "fold", "note", "collection", "collection_puzzle",
              "collection_character", "collection_achievement", "collection_close"})
            if (Int(step, flag)) kinds.insert(flag);
        // Item and place hold text and not a flag. Read through Int they would give 0 and never be
        // counted.
        for (const char* target : {"item", "place"})
            if (!Text(step, target).empty()) kinds.insert(target);
    });
    // The demo's tutorial has a step of every kind the place screen shows.
    EXPECT_EQ(kinds, (std::set<std::string>{"item", "place", "script", "search", "move", "bag", "fold",
                                            "note", "collection", "collection_puzzle", "collection_character",
                                            "collection_achievement", "collection_close"}));
}

}  // namespace

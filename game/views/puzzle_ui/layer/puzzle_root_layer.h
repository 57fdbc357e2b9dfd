#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class CenterPopAType;
class GamePad;
class PuzzleInfoPopup;
class PuzzleMainLayer;
class PuzzleResultPopup;
class PuzzleTypeManager;
class UserPuzzle;

// The puzzle frame: the top bar (game cash, five score stars, the back
// button, the title button that rolls the information panel), the bottom
// bar (hint, show answer, decision), the optional retry and undo buttons on
// the game board, the popup layer and the type view that holds the
// mini-puzzle. It keeps the score in half stars, the play time and the
// solved state the mini-puzzle reports, runs the decision and the give-up,
// and ends the play through the scene switcher. It alone talks to the story,
// the save file, the analytics service and the scene switcher.
//
// ---- What a mini-puzzle may call (any time after its Init)
//   game_board()                     the parent of all the kind's views; its
//                                    content size is the kind's room, its
//                                    lower-left corner the kind's origin
//   GetUserPuzzle()                  the puzzle record (GetArgs() for the
//                                    kind's parameters)
//   upper_ui_height(), lower_ui_height()
//                                    the heights of the top and bottom bars
//   GetGameBoardPositionByLeftBotton()
//                                    the board's lower-left corner in the
//                                    frame
//   UpdateUserSolution(solved, show) after every move that can change the
//                                    result: stores solved, then
//                                    MakeUserCorrectUI(solved && show)
//   MakeUserCorrectUI(on)            the correct effect on or off, and every
//                                    control but the decision enabled = !on
//   MakeCorrectEffect(on)            only the effect on the decision button
//   DownScoreAndUpdateStars()        one half star less (never below 0), the
//                                    stars redrawn; the only way a kind
//                                    lowers the score
//   RetryEventAlert(target, callback)
//                                    the retry confirmation ("puzzle_retry",
//                                    no and yes); yes calls the callback;
//                                    nothing when a dialog is already up
//   MakeButtonsEnable(on), EnableButtons(), ChangeInfoButtonEnable(on),
//   EnableInfoButton()               the frame's controls (and the pad)
//   set_game_pad(pad)                the pad the frame switches with its
//                                    controls (not retained; set it to null
//                                    before the pad goes)
//   RemoveTypeManagerExitSelector()  a type-2 kind that has stopped itself
//                                    asks not to be stopped again
//   is_non_score_play(), popup_layer(), buf_ani_sprite(),
//   block_picker_touch(), correct_action()
//
// The frame decides success only when the player presses the decision
// button; a kind never ends the play itself.
//
// ---- Tutorial
// While a tutorial step is current and waits for a control of the frame the
// player can use at that moment (the title button's roll, hint, show answer
// or decision while enabled; the result's buttons while it is up), the
// frame's controls pass only that input. A step that waits for anything
// else leaves the frame as it is outside a tutorial, so the player is never
// left without a working control.
class PuzzleRootLayer : public engine::Layer {
public:
    // Node tags and z-orders inside the frame.
    static constexpr int kInfoPopupTag = 20;
    static constexpr int kInfoMarkerTag = 21;
    static constexpr int kStarTagBase = 90;  // stars 0 to 4: tags 90 to 94
    static constexpr int kStarCount = 5;
    static constexpr int kMiddleBackgroundZOrder = 0;
    static constexpr int kBottomMenuZOrder = 1;
    static constexpr int kMainLayerZOrder = 2;
    static constexpr int kInfoPopupZOrder = 3;
    static constexpr int kTopBarZOrder = 4;
    static constexpr int kTopControlsZOrder = 5;
    static constexpr int kInfoMarkerZOrder = 6;
    static constexpr int kPopupLayerZOrder = 7;
    static constexpr int kResultPopupZOrder = 7;
    static constexpr int kGiveUpDialogZOrder = 7;
    static constexpr int kBoardButtonsZOrder = 99;
    // The give-up's wait before the scene goes, in seconds.
    static constexpr float kGiveUpDelay = 0.7f;

    PuzzleRootLayer();
    ~PuzzleRootLayer() override;

    // ---- the frame's own virtual operations
    virtual bool block_picker_touch() const { return block_picker_touch_; }
    virtual void set_block_picker_touch(bool block) { block_picker_touch_ = block; }
    virtual GamePad* game_pad() const { return game_pad_; }
    virtual void set_game_pad(GamePad* pad) { game_pad_ = pad; }
    // The back key: the back button.
    void keyBackClicked() override;
    virtual engine::Action* correct_action() const { return correct_action_.get(); }
    // Retains.
    virtual void set_correct_action(engine::Action* action);
    virtual engine::Layer* popup_layer() const { return popup_layer_.get(); }
    // Retains.
    virtual void set_popup_layer(engine::Layer* layer);

    // ---- services to the mini-puzzles (see above)
    engine::Node* game_board() const { return game_board_.get(); }
    UserPuzzle* GetUserPuzzle() const { return puzzle_; }
    float upper_ui_height() const { return upper_ui_height_; }
    float lower_ui_height() const { return lower_ui_height_; }
    // The board's position minus half its content size; cached once it is
    // not (0, 0).
    engine::Point GetGameBoardPositionByLeftBotton();
    void UpdateUserSolution(bool solved, bool show);
    // The picture quiz's answer text: solved exactly when it equals the
    // puzzle's solution.
    void UpdateUserSolution(const char* text);
    void MakeUserCorrectUI(bool on);
    void MakeCorrectEffect(bool on);
    void DownScoreAndUpdateStars();
    // The yes member takes the dialog (ObjectHandler) or nothing
    // (VoidHandler, as PuzzleAbstract::RetryLogic). The target is not
    // retained.
    void RetryEventAlert(engine::Ref* target, engine::ObjectHandler callback);
    void RetryEventAlert(engine::Ref* target, engine::VoidHandler callback);
    // Decision, hint, show answer, back, retry and undo, the pad and the
    // back key; not the title button.
    void MakeButtonsEnable(bool enable);
    void EnableButtons();
    // Every control of MakeButtonsEnable but the decision.
    void MakeButtonsEnableExceptDecision(bool enable);
    void ChangeInfoButtonEnable(bool enable);
    void EnableInfoButton();
    void RemoveTypeManagerExitSelector();
    bool is_non_score_play() const { return non_score_play_; }
    // The effect sprite laid over the decision button.
    engine::Sprite* buf_ani_sprite() const { return effect_sprite_; }

    // ---- building (the puzzle scene)
    // False (with the failed check) without a puzzle; nothing is built then.
    bool MakeInitData(UserPuzzle* puzzle, bool non_score);
    void MakeView();
    // By the type views: the board node (retained).
    void set_game_board(engine::Node* board);

    // ---- the play
    void StartPuzzle();
    void StartPuzzleComplete();
    void CheckAndRunAutoRestartPuzzle();
    bool IsPoped() const { return popup_open_; }
    void UpdatePopCloseState();
    void RefreshUserCoin();
    void ShowHintAlertPopup();
    void ShowSolutionAlertPopup();
    void UserSolved();
    void UserSolvedCorrect();
    void UserSolvedIncorrect();
    void BackBtnEvent();
    void ChangeToGameScene();
    void SharePuzzle();
    void PopInfo();
    void RemoveInfoPop();
    void InfoBtnEvent();
    void MakePopClosedCallback();
    void LogPuzzlePlayTime();
    void LogPuzzleSkip();
    // ">N" of the largest of 270, 240, ..., 30, 0 not above the seconds.
    static std::string PlayTimeBucket(double seconds);
    // Whether the current tutorial step waits for an input the frame can
    // give now (see above); the frame's tutorial rules apply only then.
    bool IsTutorialGating() const;

    // ---- buttons and the tutorial bubble's notifications
    void onBackBtnTouched(engine::Ref* sender);
    void onInfoBtnTouched(engine::Ref* sender);
    void onHintBtnTouched(engine::Ref* sender);
    void onSolutionBtnTouched(engine::Ref* sender);
    void onDecisionBtnTouched(engine::Ref* sender);
    // The give-up dialog's yes.
    void OnGiveUpConfirmed(engine::Ref* dialog);

    // ---- read by the tutorial overlay and by tests
    PuzzleInfoPopup* info_popup() const { return info_popup_.get(); }
    PuzzleResultPopup* result_popup() const { return result_popup_.get(); }
    engine::MenuItemSprite* hint_item() const { return hint_item_; }
    engine::MenuItemSprite* solution_item() const { return solution_item_; }
    engine::MenuItemSprite* decision_item() const { return decision_item_; }
    engine::MenuItemSprite* back_item() const { return back_item_; }
    engine::MenuItemSprite* info_item() const { return info_item_; }
    engine::MenuItemSprite* retry_item() const { return retry_item_; }
    engine::MenuItemSprite* undo_item() const { return undo_item_; }
    engine::LabelTTF* cash_label() const { return cash_label_; }
    engine::LabelTTF* title_label() const { return title_label_; }
    engine::Sprite* info_arrow() const { return info_arrow_; }
    engine::Sprite* star(int index) const;
    PuzzleTypeManager* type_view() const { return type_view_; }
    PuzzleMainLayer* main_layer() const { return main_layer_.get(); }
    int score() const { return score_; }
    bool is_solved() const { return solved_; }
    const std::string& user_answer() const { return user_answer_; }
    double play_time() const { return play_time_; }
    bool is_started() const { return started_; }
    bool is_info_shown() const { return info_shown_; }
    // The play has ended (solved and confirmed, or given up): every control
    // is dead until the scene goes.
    bool is_leaving() const { return leaving_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void MakeCommonView();
    void MakeTopBar();
    void MakeStars();
    void UpdateStars();
    void DownScore();
    void MakeBottomBar();
    void MakeEffectSprite();
    void MakePuzzleView();
    void MakeBoardButtons();
    void MakeCorrectAction();
    // A yes/no dialog in the popup layer, outside the scene's popup stack,
    // over a dimming layer that keeps touches off the board.
    CenterPopAType* AddDialog(const char* text, engine::Ref* target, engine::ObjectHandler yes, int z_order);
    void OnRetryConfirmed(engine::Ref* dialog);
    bool PopupLayerHasChild() const;
    void AddObservers();
    void RemoveObservers();
    // The delayed end of a scored give-up.
    void OnGiveUpDelayEnded(float dt);
    const char* PuzzleKey() const;

    UserPuzzle* puzzle_ = nullptr;  // the model owns it
    bool non_score_play_ = false;
    int score_ = 0;
    bool solved_ = false;
    std::string user_answer_;
    double play_time_ = 0;
    bool started_ = false;
    bool popup_open_ = false;
    bool info_shown_ = false;
    bool block_picker_touch_ = false;
    bool leaving_ = false;
    bool built_ = false;
    bool effect_frames_loaded_ = false;
    GamePad* game_pad_ = nullptr;  // the kind's; not retained

    engine::RefPtr<engine::Node> game_board_;
    engine::Point board_origin_;
    PuzzleTypeManager* type_view_ = nullptr;    // a child of the main layer
    PuzzleTypeManager* type_2_view_ = nullptr;  // the same, for type 2 only
    engine::RefPtr<PuzzleMainLayer> main_layer_;
    engine::RefPtr<engine::Layer> popup_layer_;
    engine::Size win_size_;
    float upper_ui_height_ = 0;
    float lower_ui_height_ = 0;

    // Children of the frame's tree; the tree owns them.
    engine::MenuItemSprite* back_item_ = nullptr;
    engine::MenuItemSprite* info_item_ = nullptr;
    engine::MenuItemSprite* hint_item_ = nullptr;
    engine::MenuItemSprite* solution_item_ = nullptr;
    engine::MenuItemSprite* decision_item_ = nullptr;
    engine::MenuItemSprite* retry_item_ = nullptr;
    engine::MenuItemSprite* undo_item_ = nullptr;
    engine::LabelTTF* cash_label_ = nullptr;
    engine::Sprite* cash_icon_ = nullptr;
    engine::Sprite* info_arrow_ = nullptr;
    engine::LabelTTF* title_label_ = nullptr;
    engine::Sprite* top_background_ = nullptr;
    engine::Sprite* middle_background_ = nullptr;
    engine::Sprite* effect_sprite_ = nullptr;
    engine::RefPtr<engine::Action> correct_action_;

    engine::RefPtr<PuzzleInfoPopup> info_popup_;
    engine::RefPtr<PuzzleResultPopup> result_popup_;

    // The pending retry confirmation's yes (not retained: the kind lives as
    // long as the frame's type view).
    engine::Ref* retry_target_ = nullptr;
    engine::ObjectHandler retry_object_callback_ = nullptr;
    engine::VoidHandler retry_void_callback_ = nullptr;
};

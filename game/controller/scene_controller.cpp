#include "controller/scene_controller.h"

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "model/static/article_static.h"
#include "model/user/user_action.h"
#include "model/user/user_puzzle.h"
#include "utils/assert_util.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/result/episode_result_scene.h"
#include "views/loading/loading_scene.h"
#include "views/puzzle_ui/APuzzleScene.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

const char* const kSourcePath = "controller/scene_controller";

}  // namespace

SceneController::SceneController() = default;

SceneController::~SceneController() {
    engine::Director::shared().getScheduler()->unscheduleAllForTarget(this);
    trip_action_ = nullptr;
    trip_puzzle_ = nullptr;
    non_score_ = false;
    set_loading_scene(nullptr);
}

void SceneController::set_loading_scene(LoadingScene* cover) {
    if (cover == loading_scene_) return;
    if (cover) cover->retain();
    LoadingScene* old = loading_scene_;
    loading_scene_ = cover;
    if (old) old->release();
}

void SceneController::InitData(kPM_SCENE_STATE state, bool gave_up, engine::Ref* target,
                               engine::MemberHandler<UserAction> callback, UserAction* action,
                               UserPuzzle* puzzle, bool non_score) {
    scene_state_ = state;
    gave_up_ = gave_up;
    if (state != kPM_SCENE_STATE_PUZZLE) return;
    target_ = target;
    callback_ = callback;
    trip_action_ = action;
    if (!puzzle && action)
        puzzle = DataController::SharedController()->GetUserPuzzleBySystemKey(action->GetTargetKey());
    trip_puzzle_ = puzzle;
    non_score_ = non_score;
}

void SceneController::ChangeScene() {
    ChangeToAnotherScene();
}

void SceneController::ChangeToAnotherScene() {
    switch (scene_state_) {
        case kPM_SCENE_STATE_GAME:
            ChangeToGameScene();
            break;
        case kPM_SCENE_STATE_PUZZLE:
            ChangeToPuzzleScene();
            break;
    }
}

void SceneController::ChangeToGameScene() {
    bool call_back = true;
    if (!gave_up_) {
        SuccessPuzzle();
    } else if (!non_score_) {
        GiveUpPuzzle();
    } else {
        // A replay left without score moves no story.
        call_back = false;
    }
    // An interval-0 timer fires on the second tick after this one, and the
    // pop takes effect at the end of this frame: the callback finds the
    // scene below running again.
    if (call_back)
        engine::Director::shared().getScheduler()->scheduleSelector(
            engine::floatHandler(&SceneController::ExcutePopSceneCallback), this, 0, false);
    // However the puzzle was left, a step waiting for its close is done.
    TutorialController::SharedController()->OnPuzzleClosed();
    PopScene();
}

void SceneController::ChangeToPuzzleScene() {
    if (!trip_puzzle_) {
        // An empty puzzle scene would have no way back: the screen below
        // stays.
        PM_FAILED_CHECK(kSourcePath);
        scene_state_ = kPM_SCENE_STATE_GAME;
        return;
    }
    auto* scene = new APuzzleScene;
    scene->Init(trip_puzzle_, non_score_);
    PushScene(scene);
    if (!loading_scene_) {
        auto* cover = new LoadingScene;
        cover->Init();
        set_loading_scene(cover);
        cover->release();
    }
    // From the last trip's frame, if it is still there.
    loading_scene_->removeFromParentAndCleanup(true);
    scene->RootLayer()->addChild(loading_scene_, kLoadingCoverZOrder);
    scene->release();
}

void SceneController::ChangeToEpisodeResultScene(ArticleStatic* article) {
    // The page's date is its episode's clear time: without the episode's
    // record there is no newspaper to show, and the list takes its place.
    if (!article || !article->GetUserEpisode()) {
        PM_FAILED_CHECK(kSourcePath);
        auto* list = new EpisodeChoiceScene;
        list->init();
        list->ResetGameData();
        UpdateScene(list);
        list->release();
        return;
    }
    auto* scene = new EpisodeResultScene;
    scene->init();
    scene->ResetGameData(article);
    UpdateScene(scene);
    scene->release();
}

void SceneController::SuccessPuzzle() {
    // A replay from the collection carries no action and executes nothing.
    next_action_ =
        trip_action_ ? DataController::SharedController()->ExcuteActionByUserAction(trip_action_) : nullptr;
}

void SceneController::GiveUpPuzzle() {
    DataController* data = DataController::SharedController();
    if (trip_action_) data->ExcuteActionByUserAction(trip_action_);
    next_action_ = trip_puzzle_ ? data->FindUserActionByActionKey(trip_puzzle_->GetFailAction()) : nullptr;
}

void SceneController::ExcutePopSceneCallback(float) {
    engine::Director::shared().getScheduler()->unscheduleSelector(
        engine::floatHandler(&SceneController::ExcutePopSceneCallback), this);
    engine::RefPtr<UserAction> next = next_action_;
    next_action_.reset();
    if (target_ && callback_ && next) engine::invoke(target_, callback_, next.get());
}

void SceneController::UpdateScene(engine::Scene* scene) {
    engine::Director::shared().replaceScene(scene);
}

void SceneController::PushScene(engine::Scene* scene) {
    engine::Director::shared().pushScene(scene);
}

void SceneController::PopScene() {
    engine::Director::shared().popScene();
}

/*
 * Derives an article's texts and picture name from its key, and finds the user's episode record
 * for it by searching the model's user episodes and comparing article keys.
 */
#include "model/static/article_static.h"

#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/episode_static.h"
#include "model/user/abstract_user_data.h"
#include "utils/string_util.h"

const char* ArticleStatic::GetTitle() const {
    return LocalizedText("article", KeyWithSuffix("_title")->getCString());
}

const char* ArticleStatic::GetDesc() const {
    return LocalizedText("article", KeyWithSuffix("_desc")->getCString());
}

const char* ArticleStatic::GetImageName() const {
    return KeyWithSuffix("_picture.png")->getCString();
}

AbstractUserData* ArticleStatic::GetUserEpisode() const {
    ModelManager* model = GameDataAccess::model();
    if (!model || !system_key()) return nullptr;
    engine::Dictionary* episodes = model->GetUserDataDicByParentKey("user_episodes");
    if (!episodes) return nullptr;
    AbstractUserData* found = nullptr;
    episodes->forEachConst([&](const std::string&, engine::Ref* value) {
        // The callback returns nothing and cannot stop the walk, so this test is what keeps the
        // first match rather than the last.
        if (found) return;
        auto* record = engine::as<AbstractUserData>(value);
        // Records of another type, or without a static episode, are passed over instead of ending
        // the search.
        const auto* episode = record ? engine::as<EpisodeStatic>(record->static_data()) : nullptr;
        if (episode && episode->article() && StringUtil::isEqual(episode->article(), system_key()))
            found = record;
    });
    return found;
}

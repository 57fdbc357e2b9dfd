/*
 * Keeps one process-wide episode key and puts it in front of the ids of per-episode records, so
 * the key must be set before such a record computes its id.
 */
#include "model/user/episode_dependent_user_data.h"

#include "utils/assert_util.h"
#include "utils/owned_text.h"

namespace {

const char* const kSourcePath = "model/user/episode_dependent_user_data";

// Made at first use, so static initialisation order does not matter.
OwnedText& EpisodeKey() {
    static OwnedText key;
    return key;
}

}  // namespace

std::string EpisodeDependentUserData::GetEntityId() {
    const char* episode = GetEpisodeKey();
    if (!episode || !*episode || !system_key()) {
        PM_FAILED_CHECK(kSourcePath);
        return {};
    }
    return std::string(episode) + "_" + system_key() + "_entity_id";
}

const char* EpisodeDependentUserData::GetEpisodeKey() {
    return EpisodeKey().get();
}

void EpisodeDependentUserData::SetEpisodeKey(const char* key) {
    if (!key || !*key) {
        EpisodeKey().clear();
        return;
    }
    EpisodeKey().set(key);
}

#pragma once

#include <string>

#include "model/user/abstract_user_data.h"

// The base of the per-episode records (missions, events, actions, places,
// items, notes): their entity ids carry the process-wide current episode
// key, so the same static record has one save record per episode and a
// look-up finds the one of the current episode.
class EpisodeDependentUserData : public AbstractUserData {
public:
    using AbstractUserData::GetEntityId;

    // "<episode key>_<system key>_entity_id"; empty (and a failed check)
    // without a current episode key or a system key.
    std::string GetEntityId() override;

    // The current episode key; null when none is set.
    static const char* GetEpisodeKey();
    // Nothing when equal to the current key; a null or empty key clears it.
    static void SetEpisodeKey(const char* key);
};

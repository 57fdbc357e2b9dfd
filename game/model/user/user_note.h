#pragma once

#include "model/user/episode_dependent_user_data.h"

// The save record of a note taken into the notebook of the current episode
// (kind "user_notes"). It has no members beyond the base: its being there is
// the note.
class UserNote : public EpisodeDependentUserData {
public:
    static const char* const kKind;  // "user_notes"

    UserNote() = default;
    ~UserNote() override;

    // A null entry is a failed check; there is nothing else to read.
    void UnMarshall(engine::Dictionary* data) override;
    // Into the save dictionary and the model under "user_notes".
    void Sync() override;

    // ---- the static note (each a failed check without it)
    const char* GetText() const;
    // None when the note has no picture.
    const char* GetImageName() const;
};

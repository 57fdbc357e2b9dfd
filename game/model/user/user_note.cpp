/*
 * Records that a note was taken: the record has no values of its own, so reading it back just
 * checks that an entry was given, while text and picture come from the static note, or are null
 * without one.
 */
#include "model/user/user_note.h"

#include "model/static/note_static.h"
#include "model/user/user_record_support.h"

const char* const UserNote::kKind = "user_notes";

namespace {
const char* const kSourcePath = "model/user/user_note";
}

UserNote::~UserNote() = default;

void UserNote::UnMarshall(engine::Dictionary* data) {
    if (!data) PM_FAILED_CHECK(kSourcePath);
}

void UserNote::Sync() {
    user_record::SyncToModel(kKind, this, kSourcePath);
}

const char* UserNote::GetText() const {
    const NoteStatic* note = PM_STATIC_OF(NoteStatic, kSourcePath);
    return note ? note->GetText() : nullptr;
}

const char* UserNote::GetImageName() const {
    const NoteStatic* note = PM_STATIC_OF(NoteStatic, kSourcePath);
    return note ? note->GetImageName() : nullptr;
}

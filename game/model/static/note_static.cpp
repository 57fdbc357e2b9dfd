/*
 * Loads a note, whose text is found by its key but whose picture is named by a separate field.
 */
#include "model/static/note_static.h"

#include "model/static/static_field_table.h"

void NoteStatic::UnMarshalling(engine::Dictionary* data) {
    static const StaticField<NoteStatic> kFields[] = {
        {"img", &NoteStatic::set_img},
    };
    ReadStaticFields(*this, data, kFields);
}

const char* NoteStatic::GetText() const {
    return LocalizedText("note", KeyOrEmpty());
}

const char* NoteStatic::GetImageName() const {
    // Without this test an empty img would give the name ".png", and a null one cannot be made
    // into a std::string.
    if (!img_.filled()) return nullptr;
    return engine::String::create(std::string(img()) + ".png")->getCString();
}

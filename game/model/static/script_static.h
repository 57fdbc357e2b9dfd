#pragma once

#include "model/static/abstract_static_data.h"

class AbstractUserData;

// One dialogue line ("scripts"). Its text is the locale text of group
// "script" under its key.
class ScriptStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual bool hidden() const { return hidden_; }
    virtual void set_hidden(bool hidden) { hidden_ = hidden; }
    virtual int image_no() const { return image_no_; }
    virtual void set_image_no(int image_no) { image_no_ = image_no; }
    virtual int feel() const { return feel_; }
    virtual void set_feel(int feel) { feel_ = feel; }
    virtual bool vibration() const { return vibration_; }
    virtual void set_vibration(bool vibration) { vibration_ = vibration; }
    virtual bool new_effect() const { return new_effect_; }
    virtual void set_new_effect(bool new_effect) { new_effect_ = new_effect; }

    const char* character() const { return character_.get(); }
    void set_character(const char* key) { character_.set(key); }
    const char* showing() const { return showing_.get(); }
    void set_showing(const char* key) { showing_.set(key); }
    const char* sound() const { return sound_.get(); }
    void set_sound(const char* sound) { sound_.set(sound); }
    const char* next_script() const { return next_script_.get(); }
    void set_next_script(const char* key) { next_script_.set(key); }

    // The line's text.
    const char* Script() const;
    // The next line; none when next_script is missing, empty or names no
    // line (the dialogue ends).
    ScriptStatic* GetNextScript() const;

    // The speaker's "user_characters" record: the existing one, else a new
    // one made and stored by the model (not added to the player's list).
    // None without a speaker.
    AbstractUserData* GetTalkingCharacter() const;
    // The existing "user_characters" record of the shown character; none
    // without one or without a shown character.
    AbstractUserData* FindShowingCharacter() const;
    // A new "user_characters" record of the shown character, made and stored
    // (it replaces a stored record of the same entity id); none without a
    // shown character.
    AbstractUserData* LoadShowingCharacter() const;

    // The speaker's localized name and job; empty without a speaker.
    const char* Name() const;
    const char* Title() const;

private:
    OwnedText character_;
    OwnedText showing_;
    bool hidden_ = false;
    int image_no_ = 0;
    int feel_ = 0;
    OwnedText sound_;
    bool vibration_ = false;
    bool new_effect_ = false;
    OwnedText next_script_;
};

#pragma once

#include "engine/base/Dictionary.h"
#include "model/static/abstract_static_data.h"

// One puzzle ("puzzles"). The record keeps its whole dictionary as args:
// the puzzle screens and mini-puzzles read their own keys from it.
class PuzzleStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual engine::Dictionary* args() const { return args_.get(); }
    virtual void set_args(engine::Dictionary* args) { args_ = args; }
    // PuzzleViewType 1 to 4.
    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    // Whether the puzzle has a hint; its kind is read from args.
    virtual bool hint() const { return hint_; }
    virtual void set_hint(bool hint) { hint_ = hint; }
    virtual bool hidden() const { return hidden_; }
    virtual void set_hidden(bool hidden) { hidden_ = hidden; }
    virtual int hint_coin() const { return hint_coin_; }
    virtual void set_hint_coin(int coin) { hint_coin_ = coin; }
    virtual int solve_coin() const { return solve_coin_; }
    virtual void set_solve_coin(int coin) { solve_coin_ = coin; }
    virtual bool retry() const { return retry_; }
    virtual void set_retry(bool retry) { retry_ = retry; }
    virtual bool undo() const { return undo_; }
    virtual void set_undo(bool undo) { undo_ = undo; }

    const char* character_key() const { return character_key_.get(); }
    void set_character_key(const char* key) { character_key_.set(key); }
    const char* fail_action() const { return fail_action_.get(); }
    void set_fail_action(const char* key) { fail_action_.set(key); }
    const char* share_key() const { return share_key_.get(); }
    void set_share_key(const char* key) { share_key_.set(key); }
    const char* s_url() const { return s_url_.get(); }
    void set_s_url(const char* url) { s_url_.set(url); }

    // Localized texts of groups "ptitle" and "pdesc" under the key.
    const char* GetTitle() const;
    const char* GetDesc() const;
    // The record named by fail_action, searched in every category; none
    // without one.
    AbstractStaticData* GetFailAction() const;

private:
    engine::RefPtr<engine::Dictionary> args_;
    int type_ = 0;
    bool hint_ = false;
    OwnedText character_key_;
    OwnedText fail_action_;
    OwnedText share_key_;
    OwnedText s_url_;
    bool hidden_ = false;
    int hint_coin_ = 0;
    int solve_coin_ = 0;
    bool retry_ = false;
    bool undo_ = false;
};

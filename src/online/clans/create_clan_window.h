#pragma once
// Window 32: the player founds a clan. The profile form over a draft, the clan's price on the
// confirm button (in the unaffordable colour when the gems do not reach), a confirmation box
// that shows the new clan's name and icon, then the creation request; on the server's answer
// the windows close down to the pinned one and the own clan window opens on its clan tab. What
// the player typed survives the window: the next create-clan window starts from it (the join
// type always comes back free). Window 33 derives from it. Main thread.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "online/clans/clan_profile_draft.h"
#include "online/clans/clan_profile_form.h"
#include "online/clans/clan_window_base.h"
#include "platform/engine/transform.h"
#include "ui/windows/window_button.h"
#include "ui/windows/window_manager.h"

namespace riposte {

class EmblemView;
class DialogWindow;

class CreateClanWindow : public ClanWindowBase {
 public:
  static constexpr int kWindowId = 32;
  static constexpr int kConfirmResult = 2;
  static constexpr const char* kTypeName = "CreateClanWindow";
  static constexpr const char* kTitleAlias = "clan.create.title";
  static constexpr const char* kConfirmAlias = "clan.create.confirm";
  static constexpr const char* kDialogTitleAlias = "message_title";
  static constexpr const char* kYesAlias = "clan.dialog.yes";
  static constexpr const char* kNoAlias = "clan.dialog.no";
  static constexpr const char* kPriceSeparator = " ";
  // The confirmation body: the alias, then its argument text around the icon's place and name.
  static constexpr const char* kBodyAlias = "clan.create.question";
  static constexpr const char* kBodyIconStart = "<icon folder=ui/common sprite=blank extent=";
  static constexpr const char* kBodyIconEnd = " align=middle>";
  static constexpr float kBodyIconWidth = 150.0f;
  static constexpr float kDialogIconScale = 1.5f;
  static constexpr int kTitleFontSize = 44;
  // A pale red that still reads on the green confirm button (a dark red did not).
  static engine::Color UnaffordableColour() { return engine::Color(1.0f, 0.93f, 0.91f, 1.0f); }

  engine::Ref<engine::Transform> formHolder;
  engine::Ref<ClanProfileForm> form;

  void OpenFromArgs(const std::any& args) override;
  void SetupButtons();
  // The window's refresh sets the buttons up: the confirm and cancel actions, not a plain close.
  void SetupButton(const engine::Ref<WindowButton>& button, int kind) override;
  // The price caption of a button (the window's confirm and the dialog's).
  static void SetPriceCaption(WindowButton& button);
  static int Price();

  virtual bool ShowsPrice() const { return true; }
  virtual void Confirm();
  virtual void Cancel();
  virtual void OnReply(const RequestResult& answer);
  // What an answer does once the window has gone: the windows close down to the pinned one and
  // the own clan window opens on its clan tab.
  static void ReplyAfterClose(const RequestResult& answer);
  virtual void OnNameStateChanged(int state);
  virtual bool IsValid();
  void OnConfirmDialogClosed(const WindowResult& result);
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  // Each frame while the confirmation is open (the hub's frame event: the box covers this
  // window, which then runs no update of its own): the box's price caption and the icon on the
  // body's picture.
  void FollowDialog(float deltaTime);
  void SetTitle(const std::string& text) override;
  void PlaceTitle() override {}
  std::string DumpState() const override;

  ClanProfileDraft* Draft() { return draft_.get(); }
  const engine::Ref<EmblemView>& DialogIcon() const { return dialogIcon_; }
  const WindowRef& ConfirmDialog() const { return dialog_; }

  // The slots the next window starts from; tests reset them.
  static const std::string& SavedName();
  static const std::shared_ptr<protocol::ClanProfile>& SavedProfile();
  static void ResetSaved();

 protected:
  // The shared open step of 32 and 33: the base's open, the form and a new draft.
  void OpenForm(const std::string& title);
  std::unique_ptr<ClanProfileDraft> draft_;

 private:
  void ClearDialog();
  void OnButton(int value);
  std::string PriceCaptionText() const;
  engine::Ref<EmblemView> dialogIcon_;
  WindowRef dialog_;
  bool saveOnClose_ = true;
};

}  // namespace riposte

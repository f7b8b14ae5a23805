/*
 * Builds the online-account windows in code and wires their controls to a single AccountManager.
 * The builder functions create a window, lay out its texts and fields, and store in the manager
 * the pointers it later shows, reads or fills; the buttons get lambdas that call back into the
 * manager. BuildAccountInterface runs them in an order that matters, because it decides which
 * pointers exist in time and which window covers which. The lambdas hold raw pointers to the
 * manager and the windows, so these must live as long as the buttons can be pressed.
 */
#include "online/account_interface.h"

#include "online/account_manager.h"
#include "online/cloud_setup.h"
#include "online/loading_dots.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_entry.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"
#include "shell/main_menu_manager.h"
#include "shell/main_menu_widgets.h"

namespace wexo::online {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
namespace widgets = shell::widgets;
using ui::TextAnchor;
using widgets::Box;

namespace {

constexpr int kAccountCanvasSorting = 50;  // above the menu, below the scene fader
// Shared by the fields and headings of both columns. A column box is 40 wider, so 700; two of them
// with their 50 offsets take 1500 of the account card's 1560, which leaves 60 between them.
constexpr float kColumnWidth = 660;

// `y` is an offset from the parent's top edge, so lower fields have more negative values. A field
// is 84 high: the sign-in fields at -90 and -190 are 100 apart and leave a gap of 16.
ui::TextEntry* Entry(GameObject* parent, const std::string& name, const std::string& placeholder, float y,
                     bool password = false) {
    auto* entry = ui::CreateTextEntry(name, parent, placeholder);
    widgets::RectOf(entry->gameObject())->Place({0.5f, 1}, {kColumnWidth, 84}, {0, y});
    entry->maskCharacters = password;
    entry->characterLimit = 254;  // the longest e-mail address there is
    return entry;
}

ui::Label* Heading(GameObject* parent, const std::string& text, float y = 0) {
    auto* label = widgets::Text(parent, "Heading", text, theme::kTextTitle * 0.7f, theme::kText, TextAnchor::MiddleLeft,
                                {0.5f, 1}, {kColumnWidth, 70}, {0, y});
    label->bold = true;
    return label;
}

ui::Label* Body(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, float y,
                TextAnchor alignment = TextAnchor::UpperCenter) {
    return widgets::Text(parent, name, text, theme::kTextBody, theme::kText, alignment, {0.5f, 1}, size, {0, y});
}

// A small round "x" in a window's top right corner, named after the window.
void CornerClose(GameObject* card, GameObject* window, AccountManager* m) {
    // The name is more than a label: AccountWindow later looks up "AccountWindowCloseButton" by it
    // to raise the button above the notice, so both places must build it the same way.
    widgets::MakeButton(card, window->name + "CloseButton", "X", theme::kPanelDark, {1, 1}, {84, 84}, {-22, -22},
                        [m, window] { m->CloseWindow(window); }, theme::kTextBody);
}

GameObject* AccountCanvas() {
    auto* go = GameObject::Create("AccountCanvas");
    go->AddComponent<ui::Canvas>()->sorting = kAccountCanvasSorting;
    return go;
}

// Two panels fill the same column, one for each login state, and AccountManager::UpdateLoginState
// shows one and hides the other. `resetWindow` must already exist, since the button's lambda
// copies the pointer.
void SignInColumn(GameObject* card, AccountManager* m, GameObject* resetWindow) {
    auto* column = Box(card, "SignInColumn", {0, 1}, {kColumnWidth + 40, 700}, {50, -150});

    auto* signIn = widgets::Fill(column, "SignInPanel");
    Heading(signIn, "Sign in");
    m->l_email = Entry(signIn, "L_email", "E-mail address", -90);
    m->l_password = Entry(signIn, "L_password", "Password", -190, true);
    // Submitting the password field starts the same login as the button below.
    m->l_password->onSubmit.Subscribe([m](const std::string&) { m->Login(); });
    m->buttonLogin = widgets::MakeButton(signIn, "ButtonLogin", "Sign in", theme::kPrimary, {0.5f, 1}, {kColumnWidth, 110},
                                         {0, -300}, [m] { m->Login(); });
    widgets::MakeButton(signIn, "ForgotPasswordButton", "Forgot your password?", theme::kSecondary, {0.5f, 1},
                        {kColumnWidth, 84}, {0, -440}, [m, resetWindow] { m->OpenPasswordReset(resetWindow); },
                        theme::kTextBody);
    m->signInPanel = signIn;

    auto* signedIn = widgets::Fill(column, "SignedInPanel");
    Heading(signedIn, "Signed in");
    Body(signedIn, "SignedInCaption", "Your progress is copied to the cloud as you play. Signed in as:",
         {kColumnWidth, 90}, -80, TextAnchor::UpperLeft);
    auto* name = widgets::Text(signedIn, "LoggedInUsername", "", theme::kTextBody, theme::kPrimaryDark,
                               TextAnchor::MiddleLeft, {0.5f, 1}, {kColumnWidth, 56}, {0, -170});
    name->bold = true;
    // The address comes from the account service and is shown character by character, without
    // being read as markup.
    name->richText = false;
    name->wordWrap = false;
    m->loggedInUsername = name;
    // Passing true puts the result in the message window, because the user asked for this upload;
    // automatic uploads pass false and go to the log. The two buttons of 320 and their margins of
    // 20 take 680 of the column's 700.
    widgets::MakeButton(signedIn, "SyncNowButton", "Upload now", theme::kSecondary, {0, 1}, {320, 90}, {20, -250},
                        [m] { m->PushDataToServer(true); }, theme::kTextBody);
    // Passing false offers the cloud save even when it is no newer than the local one, so an older
    // copy can be fetched on purpose.
    widgets::MakeButton(signedIn, "LoadCloudSaveButton", "Load cloud save", theme::kSecondary, {1, 1}, {320, 90},
                        {-20, -250}, [m] { m->CheckForRetrievingServerData(false); }, theme::kTextBody);
    m->buttonLogout = widgets::MakeButton(signedIn, "ButtonLogout", "Sign out", theme::kPrimary, {0.5f, 1},
                                          {kColumnWidth, 100}, {0, -370}, [m] { m->Logout(); });
    auto* danger = Box(signedIn, "DeleteAccountArea", {0.5f, 1}, {kColumnWidth, 200}, {0, -500});
    widgets::Card(danger, theme::kPanelAlt, theme::kRadius, false)->raycastTarget = false;
    // The toggle has no callback. DeleteCurrentAccount reads its state when the button is pressed
    // and does nothing while it is off.
    m->deleteAccountToggle = widgets::MakeToggle(danger, "DeleteAccountToggle", "Yes, delete my account for good",
                                                 {0, 1}, {kColumnWidth - 40, 70}, {20, -14}, nullptr);
    // With the pivot at the top left, the offset {20, -14} places the toggle's own top left
    // corner.
    widgets::RectOf(m->deleteAccountToggle->gameObject())->pivot = {0, 1};
    m->buttonDeleteAccount = widgets::MakeButton(danger, "ButtonDeleteAccount", "Delete account", theme::kDanger,
                                                 {0.5f, 0}, {kColumnWidth - 40, 90}, {0, 16},
                                                 [m] { m->DeleteCurrentAccount(); }, theme::kTextBody);
    m->signedInPanel = signedIn;
    // Starts hidden so that the two panels do not overlap before the first UpdateLoginState.
    signedIn->SetActive(false);
}

// This column stays visible while someone is signed in; UpdateLoginState just disables its
// register button then.
void SignUpColumn(GameObject* card, AccountManager* m, const std::string& privacyAddress) {
    auto* column = Box(card, "SignUpColumn", {1, 1}, {kColumnWidth + 40, 700}, {-50, -150});
    // The card is a mere background here, so it does not take part in pointer hits.
    widgets::Card(column, theme::kPanelAlt, theme::kRadiusLarge, false)->raycastTarget = false;
    Heading(column, "Create an account", -16);
    m->r_email = Entry(column, "R_email", "E-mail address", -96);
    m->r_password = Entry(column, "R_password", "Password (6 characters or more)", -192, true);
    m->r_passwordConfirm = Entry(column, "R_passwordConfirm", "The password again", -288, true);
    // As with the deletion toggle there is no callback; RegisterUser checks the state and refuses
    // to go on while it is off.
    m->policyAgreementToggle = widgets::MakeToggle(column, "PolicyAgreementToggle", "I agree to the privacy policy",
                                                   {0, 1}, {kColumnWidth, 70}, {20, -390}, nullptr);
    widgets::RectOf(m->policyAgreementToggle->gameObject())->pivot = {0, 1};
    // The address is captured by value. The parameter refers to the settings local to
    // BuildAccountInterface, which are gone by the time the button is pressed.
    auto* read = widgets::MakeButton(column, "PrivacyPolicyButton", "Read the privacy policy", theme::kSecondary,
                                     {0.5f, 1}, {kColumnWidth, 72}, {0, -474}, [privacyAddress] {
                                         // The menu is looked up at the moment of the press, and
                                         // without one the press does nothing.
                                         if (auto* menu = shell::MainMenuManager::instance) menu->OpenURL(privacyAddress);
                                     },
                                     theme::kTextSmall);
    // With no address configured there is no page to open, so the button is shown but cannot be
    // pressed.
    read->SetInteractable(!privacyAddress.empty());
    m->buttonRegister = widgets::MakeButton(column, "ButtonRegister", "Create account", theme::kSuccess, {0.5f, 0},
                                            {kColumnWidth, 110}, {0, 24}, [m] { m->RegisterUser(); });
}

GameObject* AccountWindow(GameObject* canvas, AccountManager* m, const CloudSettings& settings, GameObject* resetWindow) {
    auto* window = widgets::Modal(canvas, "AccountWindow", {1560, 900});
    // Contents are placed on the modal's inner "Card" rather than on the window, so their offsets
    // count from the card's edges.
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", "UI/Account", {0, 1}, {80, 80}, {50, -36});
    auto* title = widgets::Text(card, "Title", "Your account", theme::kTextTitle, theme::kText, TextAnchor::MiddleLeft,
                                {0, 1}, {900, 90}, {150, -30});
    title->bold = true;
    CornerClose(card, window, m);
    SignInColumn(card, m, resetWindow);
    SignUpColumn(card, m, settings.privacyPolicyAddress);

    // Created after the two columns because later siblings are drawn above earlier ones. The title
    // ends 30 + 90 = 120 below the card's top and the columns start at 150, so a top inset of 140
    // clears the first and covers the second.
    auto* notice = widgets::Fill(card, "NotSetUpNotice");
    widgets::RectOf(notice)->Stretch(24, 140, 24, 24);  // below the title
    widgets::Card(notice, theme::kPanel, theme::kRadiusLarge, false);  // covers the forms and takes their clicks
    widgets::Icon(notice, "Icon", "UI/Cloud", {0.5f, 1}, {160, 160}, {0, -90});
    Body(notice, "NotSetUpText",
         "Online accounts are not set up in this build.\nYour progress stays on this device, and nothing is sent "
         "anywhere.",
         {1200, 200}, -290);
    widgets::MakeButton(notice, "NotSetUpOkButton", "OK", theme::kPrimary, {0.5f, 0}, {300, 100}, {0, 60},
                        [m, window] { m->CloseWindow(window); });
    // The corner control stays reachable above the notice.
    card->Find(window->name + "CloseButton")->SetAsLastSibling();
    m->notSetUpNotice = notice;
    // AccountManager::Start shows the notice when no configured account service is found.
    notice->SetActive(false);
    m->accountWindow = window;
    return window;
}

// The window is returned instead of being stored in the manager: its opener, the "Forgot your
// password?" button, receives the pointer through AccountWindow and SignInColumn.
GameObject* PasswordResetWindow(GameObject* canvas, AccountManager* m) {
    auto* window = widgets::Modal(canvas, "PasswordResetWindow", {900, 560});
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", "UI/Key", {0.5f, 1}, {100, 100}, {0, -30});
    auto* title = widgets::Text(card, "Title", "Reset your password", theme::kTextTitle * 0.8f, theme::kText,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {800, 70}, {0, -140});
    title->bold = true;
    Body(card, "Text", "We'll e-mail you a link to choose a new password.", {800, 60}, -215);
    // OpenPasswordReset fills this field from the sign-in address if it is still empty.
    m->fp_email = Entry(card, "Fp_email", "E-mail address", -290);
    widgets::MakeButton(card, "SendPasswordResetButton", "Send the e-mail", theme::kPrimary, {0.5f, 0},
                        {kColumnWidth, 100}, {0, 34}, [m] { m->SendPasswordResetEmail(); });
    CornerClose(card, window, m);
    return window;
}

void SignUpInvitation(GameObject* canvas, AccountManager* m) {
    auto* window = widgets::Modal(canvas, "WindowAskSignUp", {1000, 600});
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", "UI/Cloud", {0.5f, 1}, {120, 120}, {0, -30});
    auto* title = widgets::Text(card, "Title", "Keep your progress safe", theme::kTextTitle, theme::kText,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {900, 80}, {0, -160});
    title->bold = true;
    Body(card, "Text",
         "Create a free account and your progress is copied to the cloud, so you can carry on with it on another "
         "device.",
         {880, 160}, -250);
    // The two buttons are 380 wide and centred 420 apart (-210 and 210), which leaves 40 between
    // them.
    widgets::MakeButton(card, "WindowAskSignUpCloseButton", "Not now", theme::kPanelDark, {0.5f, 0}, {380, 100},
                        {-210, 36}, [m, window] { m->CloseWindow(window); });
    widgets::MakeButton(card, "SignUpNowButton", "Create account", theme::kSuccess, {0.5f, 0}, {380, 100}, {210, 36},
                        [m, window] {
                            // The invitation lies above the account window on the canvas, so it
                            // has to be closed for the forms to be reachable.
                            m->CloseWindow(window);
                            m->OpenAccountWindow();
                        });
    m->windowAskSignUp = window;
}

// The window for a downloaded save that waits for a decision. CheckForRetrievingServerData fills
// in the question, switches the toggle off and shows the window; replacing needs both the toggle
// and the button.
void LoadNewDataOffer(GameObject* canvas, AccountManager* m) {
    auto* window = widgets::Modal(canvas, "WindowAskLoadNewData", {1060, 640});
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", "UI/Cloud", {0.5f, 1}, {110, 110}, {0, -28});
    auto* title = widgets::Text(card, "Title", "A cloud save was found", theme::kTextTitle, theme::kText,
                                TextAnchor::MiddleCenter, {0.5f, 1}, {960, 80}, {0, -145});
    title->bold = true;
    auto* question = Body(card, "WindowAskLoadNewDataText", "", {960, 130}, -230);
    question->richText = false;  // the date and device come from the downloaded save
    m->windowAskLoadNewDataText = question;
    m->windowAskLoadNewDataToggle =
        widgets::MakeToggle(card, "WindowAskLoadNewDataToggle", "Yes, replace the progress on this device",
                            {0.5f, 1}, {760, 70}, {0, -375}, nullptr);
    // Closing leaves the local progress as it is. The downloaded record stays with the manager
    // until the next offer replaces it.
    widgets::MakeButton(card, "WindowAskLoadNewDataCloseButton", "Keep mine", theme::kPanelDark, {0.5f, 0}, {420, 100},
                        {-230, 36}, [m, window] { m->CloseWindow(window); });
    // The lambda does not close the window itself: OverwriteDataWithRecentlyRetrieved does so once
    // it has accepted, and with the toggle off the window stays open.
    widgets::MakeButton(card, "OverwriteDataButton", "Replace", theme::kDanger, {0.5f, 0}, {420, 100}, {230, 36},
                        [m] { m->OverwriteDataWithRecentlyRetrieved(); });
    m->windowAskLoadNewData = window;
}

// One window serves all messages of the manager, so a new text replaces the one before it.
void MessageWindow(GameObject* canvas, AccountManager* m) {
    auto* window = widgets::Modal(canvas, "GenericMessageWindow", {1000, 500});
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", "UI/Cloud", {0.5f, 1}, {100, 100}, {0, -30});
    auto* text = Body(card, "GenericMessageText", "", {900, 210}, -150, TextAnchor::MiddleCenter);
    text->richText = false;  // service texts and addresses are shown as written
    m->genericMessageText = text;
    widgets::MakeButton(card, "GenericMessageWindowCloseButton", "OK", theme::kPrimary, {0.5f, 0}, {300, 100}, {0, 36},
                        [m, window] { m->CloseWindow(window); });
    m->genericMessageWindow = window;
}

// Blocks the whole canvas while requests run. ShowLoading and HideLoading count the requests and
// switch this object; the builder leaves it hidden.
void LoadingScreen(GameObject* canvas, AccountManager* m) {
    auto* screen = widgets::Fill(canvas, "LoadingScreen");
    screen->AddComponent<ui::Image>()->color = Color::Rgb(16, 18, 34, 150);  // swallows the pointer meanwhile
    auto* card = Box(screen, "Card", {0.5f, 0.5f}, {560, 300});
    widgets::Card(card, theme::kPanel, theme::kRadiusLarge)->raycastTarget = false;
    widgets::Icon(card, "Icon", "UI/Cloud", {0.5f, 1}, {120, 120}, {0, -30});
    auto* label = widgets::Text(card, "LoadingText", "Please wait", theme::kTextTitle * 0.7f, theme::kText,
                                TextAnchor::MiddleLeft, {0.5f, 0}, {260, 80}, {20, 40});
    label->wordWrap = false;
    auto* dots = screen->AddComponent<LoadingDots>();
    dots->label = label;
    m->loadingScreen = screen;
    screen->SetActive(false);
}

}  // namespace

AccountManager* BuildAccountInterface(GameObject* buttonRow) {
    // The manager is created first because the builders below fill its pointers and their lambdas
    // capture it. Start reads those pointers and skips null ones, so it has to run after this
    // function for the notice and panels to be set.
    auto* m = GameObject::Create("AccountManager")->AddComponent<AccountManager>();
    // Local to this function: whatever a button needs later has to be copied out of it.
    CloudSettings settings = LoadCloudSettings();

    widgets::MakeButton(buttonRow, "AccountButton", "Account", theme::kSecondary, {1, 0.5f}, {290, 100}, {0, 0},
                        [m] { m->OpenAccountWindow(); });

    auto* canvas = AccountCanvas();
    // Built before the account window, whose "Forgot your password?" button needs the pointer.
    auto* reset = PasswordResetWindow(canvas, m);
    AccountWindow(canvas, m, settings, reset)->SetAsFirstSibling();  // the reset window opens above it
    // From here on the creation order is the stacking order: invitation, cloud offer, message,
    // loading screen. A message therefore covers the offer, and the loading screen covers both.
    SignUpInvitation(canvas, m);
    LoadNewDataOffer(canvas, m);
    MessageWindow(canvas, m);
    LoadingScreen(canvas, m);
    return m;
}

}  // namespace wexo::online

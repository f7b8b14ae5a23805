#pragma once
// What the main menu asks of the cloud account when it starts. Until an account service is installed the
// calls do nothing, so the menu runs the same with or without one.
namespace wexo::online {

class AccountSetup {
public:
    virtual ~AccountSetup() = default;
    // The first main-menu visit after launch.
    virtual void FirstTimeRunningSetup() {}
    // Every later main-menu visit.
    virtual void MainMenuReloadSetup() {}
    // Uploads the save to the signed-in account; the store calls it silently after a purchase.
    virtual void PushDataToServer(bool showMessage) {}

    // The installed service, or one that does nothing.
    static AccountSetup& Current() {
        static AccountSetup none;
        return installed() ? *installed() : none;
    }
    // The account service installs itself (null uninstalls); it must outlive its installation.
    static void Install(AccountSetup* service) { installed() = service; }

private:
    static AccountSetup*& installed() {
        static AccountSetup* service = nullptr;
        return service;
    }
};

}  // namespace wexo::online

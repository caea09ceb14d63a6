#pragma once

#include <memory>
#include <string>

namespace host {

// The account interface the scripts see. There is no account service behind it: it only hands
// real-name verification results from the native side to the script's account table.
class SDKAccount {
  public:
    // The script's account table, as far as the native side needs it.
    class Table {
      public:
        virtual ~Table() = default;
        // Calls the table's "on_real_name_verified_callback" with (table, verified, msg) when
        // it is a function. Main thread.
        virtual void OnRealNameVerified(bool verified, const std::string& msg) = 0;
    };

    // Set by Init; none before.
    static inline std::shared_ptr<Table> _luaTbl;

    static void Init(std::shared_ptr<Table> tbl);
    static bool IsVisitor() { return true; }
    static void NormalLogin() {}
    static void SwitchAccount() {}
    static void VisitAccountBind() {}
    static void RealNameVerified() {}
    static void GetDeviceRealNameVerifiedInfo() {}

    // From the native side, on any thread; the table is called on the main thread. A result
    // that arrives before Init is dropped.
    static void RealNameVerifiedSuccess(const std::string& msg);
    static void RealNameVerifiedFail(const std::string& msg);

  private:
    static void _Deliver(bool verified, const std::string& msg);
};

}  // namespace host

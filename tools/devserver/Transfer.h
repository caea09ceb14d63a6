#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tools/devserver/Body.h"
#include "tools/devserver/FaultRule.h"
#include "tools/devserver/StopSignal.h"

namespace devserver {

// Streams one response body in pieces and applies a rule's body faults on the way: a flipped
// middle byte, a cut connection or a stall. Reports the bytes sent so far to `counted`, before
// the client can see them.
class Transfer {
  public:
    using Write = std::function<bool(const char* data, size_t length)>;
    using Counted = std::function<void(size_t sent)>;
    static constexpr size_t kPieceSize = 64 * 1024;

    Transfer(std::shared_ptr<const Body> body, std::optional<FaultRule> fault, StopSignal& stop,
             Counted counted);

    // Sends the next piece of the `length` bytes wanted from `offset`. False ends the response
    // and closes the connection.
    bool Provide(size_t offset, size_t length, const Write& write);
    size_t Size() const { return body_->Size(); }

  private:
    std::optional<size_t> Cutoff() const;

    std::shared_ptr<const Body> body_;
    std::optional<FaultRule> fault_;
    StopSignal& stop_;
    Counted counted_;
    std::vector<char> piece_;
    size_t sent_ = 0;
};

}  // namespace devserver

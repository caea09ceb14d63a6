#include "tools/devserver/Transfer.h"

#include <algorithm>

namespace devserver {

Transfer::Transfer(std::shared_ptr<const Body> body, std::optional<FaultRule> fault,
                   StopSignal& stop, Counted counted)
    : body_(std::move(body)), fault_(std::move(fault)), stop_(stop), counted_(std::move(counted)) {}

std::optional<size_t> Transfer::Cutoff() const {
    if (!fault_) return std::nullopt;
    return fault_->closeAfter ? fault_->closeAfter : fault_->stallAfter;
}

bool Transfer::Provide(size_t offset, size_t length, const Write& write) {
    auto cutoff = Cutoff();
    if (cutoff && sent_ >= *cutoff) {
        // Headers and the first bytes are out; a stall now keeps the connection open and silent.
        if (fault_->stallAfter) stop_.WaitFor(std::chrono::milliseconds(fault_->stallMs));
        return false;
    }
    auto wanted = std::min(length, kPieceSize);
    if (cutoff) wanted = std::min(wanted, *cutoff - sent_);
    piece_.resize(wanted);
    auto got = body_->Read(offset, piece_.data(), wanted);
    if (got != wanted) return false;
    // One flipped byte always changes a CRC-32, and keeps the size the client expects.
    auto middle = body_->Size() / 2;
    if (fault_ && fault_->corrupt && middle >= offset && middle < offset + got) {
        piece_[middle - offset] = static_cast<char>(~piece_[middle - offset]);
    }
    counted_(sent_ + got);
    if (!write(piece_.data(), got)) {
        counted_(sent_);
        return false;
    }
    sent_ += got;
    return true;
}

}  // namespace devserver

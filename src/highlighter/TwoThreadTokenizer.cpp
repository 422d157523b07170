#include "TwoThreadTokenizer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "ByteSets.h"
#include "Tokenizer.h"

namespace highlighter {
namespace {

// The text is cut into pieces of about this size; the worker records whole pieces.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;
// Records per buffer. A longer piece (a line longer than this) is left to the calling thread.
constexpr std::size_t kRecordRoom = 2 * kPieceBytes;
// How many pieces, counted from the one being reported, the worker may have in hand.
constexpr std::size_t kWindow = 8;

// Where the pieces start: after the run of blanks and line breaks that holds the first line feed
// at or after every kPieceBytes. That run is one whitespace token, and after it the tokenizer is
// in the state of a line start, in which every call starts, so the pieces tokenized one by one
// give the tokens of the whole text. The last entry is the end of the text.
std::vector<std::size_t> pieceStarts(const char* text, std::size_t length) {
    std::vector<std::size_t> starts{0};
    std::size_t from = kPieceBytes;
    while (from < length) {
        const void* const lineFeed = std::memchr(text + from, '\n', length - from);
        if (lineFeed == nullptr) {
            break;
        }
        std::size_t start = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text) + 1;
        while (start < length && bytes::spaceBytes(static_cast<unsigned char>(text[start])) != 0) {
            ++start;
        }
        if (start == length) {
            break;
        }
        starts.push_back(start);
        from = start + kPieceBytes;
    }
    starts.push_back(length);
    return starts;
}

// A waiting thread waits for the other one, which is running on a processor of its own: it
// spins, and gives up the processor now and then in case it is not.
void pause(unsigned& rounds) {
    if (++rounds % 64 == 0) {
        std::this_thread::yield();
    }
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

class TwoThreadRun {
public:
    TwoThreadRun(const char* text, std::size_t length, SyntaxTokenCallback callback)
        : m_text(text),
          m_callback(callback),
          m_starts(pieceStarts(text, length)),
          m_pieceCount(m_starts.size() - 1),
          m_lastRecordablePiece(lastRecordablePiece()),
          m_states(std::make_unique<std::atomic<State>[]>(m_pieceCount)),
          m_records(std::make_unique_for_overwrite<TokenRecord[]>(kWindow * kRecordRoom)) {}

    // Reports every token, the worker recording pieces ahead meanwhile; without a worker, the
    // calling thread scans every piece itself.
    void run() {
        std::jthread worker;
        try {
            // The first piece is always the calling thread's.
            if (m_lastRecordablePiece > 0) {
                worker = std::jthread([this](const std::stop_token& stop) { recordAhead(stop); });
            }
        } catch (const std::system_error&) {
            // No worker: every piece stays open, and the loop below scans them all.
        }
        for (std::size_t piece = 0; piece < m_pieceCount; ++piece) {
            State open = State::Open;
            if (m_states[piece].compare_exchange_strong(open, State::Reporting)) {
                tokenize(m_text + m_starts[piece], pieceLength(piece), m_callback);
            } else {
                replay(piece);
            }
            m_reported.store(piece + 1, std::memory_order_release);
        }
    }

private:
    enum class State : std::uint8_t { Open, Reporting, Recording, Recorded };

    std::size_t pieceLength(std::size_t piece) const {
        return m_starts[piece + 1] - m_starts[piece];
    }

    bool recordable(std::size_t piece) const { return pieceLength(piece) <= kRecordRoom; }

    // 0 when no piece after the first fits the records.
    std::size_t lastRecordablePiece() const {
        std::size_t piece = m_pieceCount - 1;
        while (piece > 0 && !recordable(piece)) {
            --piece;
        }
        return piece;
    }

    // Piece p's records go to buffer p % kWindow. The worker takes only pieces less than kWindow
    // after the one being reported, so the piece that used that buffer before is reported.
    TokenRecord* buffer(std::size_t piece) const {
        return m_records.get() + (piece % kWindow) * kRecordRoom;
    }

    void replay(std::size_t piece) {
        unsigned rounds = 0;
        while (m_states[piece].load(std::memory_order_acquire) != State::Recorded) {
            pause(rounds);
        }
        const char* token = m_text + m_starts[piece];
        const TokenRecord* record = buffer(piece);
        const TokenRecord* const end = m_recordEnds[piece % kWindow];
        const auto report = [&] {
            const int length = recordedLength(*record);
            m_callback(token, length, recordedKind(*record));
            token += length;
            ++record;
        };
        // Four calls per round of the loop: fewer jumps besides the calls' own.
        while (end - record >= 4) {
            report();
            report();
            report();
            report();
        }
        while (record != end) {
            report();
        }
    }

    // Records the farthest open piece within reach, again and again, until the calling thread
    // has reached the last piece that could be recorded.
    void recordAhead(const std::stop_token& stop) {
        unsigned rounds = 0;
        while (!stop.stop_requested()) {
            const std::size_t reported = m_reported.load(std::memory_order_acquire);
            if (reported >= m_lastRecordablePiece) {
                return;
            }
            const std::size_t piece = claimFarthestOpenPiece(reported);
            if (piece == 0) {
                pause(rounds);
                continue;
            }
            m_recordEnds[piece % kWindow] =
                recordTokens(m_text + m_starts[piece], pieceLength(piece), buffer(piece));
            m_states[piece].store(State::Recorded, std::memory_order_release);
        }
    }

    // 0 (the first piece, never the worker's) when there is none.
    std::size_t claimFarthestOpenPiece(std::size_t reported) {
        const std::size_t last = std::min(m_pieceCount - 1, reported + kWindow - 1);
        for (std::size_t piece = last; piece > reported; --piece) {
            State open = State::Open;
            if (recordable(piece) &&
                m_states[piece].load(std::memory_order_relaxed) == State::Open &&
                m_states[piece].compare_exchange_strong(open, State::Recording)) {
                return piece;
            }
        }
        return 0;
    }

    const char* const m_text;
    const SyntaxTokenCallback m_callback;
    const std::vector<std::size_t> m_starts;
    const std::size_t m_pieceCount;
    const std::size_t m_lastRecordablePiece;
    const std::unique_ptr<std::atomic<State>[]> m_states;
    const std::unique_ptr<TokenRecord[]> m_records;
    TokenRecord* m_recordEnds[kWindow] = {};
    // Pieces the calling thread has reported, all before the one it reports now.
    std::atomic<std::size_t> m_reported{0};
};

}  // namespace

void tokenizeOnTwoThreads(const char* text, std::size_t length, SyntaxTokenCallback callback) {
    static const bool secondProcessor = std::thread::hardware_concurrency() > 1;
    std::unique_ptr<TwoThreadRun> run;
    if (secondProcessor) {
        try {
            run = std::make_unique<TwoThreadRun>(text, length, callback);
        } catch (const std::exception&) {
            // Without memory for the pieces' records, the calling thread does it all.
        }
    }
    if (run == nullptr) {
        tokenize(text, length, callback);
        return;
    }
    run->run();
}

}  // namespace highlighter

// Throughput of SyntaxHighlight over ~50 MB of generated PureBasic, against a memchr line count
// over the same buffer in the same run. Aim: at least 0.35 times the line count's throughput.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "PureBasicGenerator.h"
#include "highlighter/SyntaxHighlight.h"
#include "support/Aims.h"

namespace {

// 50 << 20 is 52,428,800 bytes, the size asked of the generator.
constexpr std::size_t kSourceBytes = 50u << 20;
constexpr int kRounds = 5;
constexpr double kAim = 0.35;

// Reset at the start of each timed round, so after the runs it holds the token count of the last
// round, which is what gets printed.
long long g_tokens = 0;

// The callback only counts calls and ignores its arguments, so the measured time is mostly the
// highlighter's own scanning.
int countToken(const char*, int, int) {
    ++g_tokens;
    return 0;
}

// Counts '\n' bytes, so a last line without a newline is not counted; an empty text gives 0
// because memchr over zero bytes finds nothing.
std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(
                std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
        ++lines;
        // Steps past the newline just found; without this, the next memchr would stop on the same
        // byte forever.
        ++p;
    }
    return lines;
}

// The best of kRounds runs, in seconds.
template <typename Run>
double bestSeconds(Run run) {
    // 1e9 seconds is above any real round, so the first round always sets best. The minimum keeps
    // the round least disturbed by other load.
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() < best) {
            best = elapsed.count();
        }
    }
    return best;
}

}  // namespace

int main() {
    const std::string source = highlighter::bench::generatePureBasic(kSourceBytes, 1);
    // MiB (1 << 20). Both rates use the same unit, so the unit cancels in the ratio.
    const double megabytes = static_cast<double>(source.size()) / (1 << 20);

    const double highlightSeconds = bestSeconds([&] {
        g_tokens = 0;
        SyntaxHighlight(source.data(), static_cast<int>(source.size()), &countToken, 0);
    });
    std::size_t lines = 0;
    const double lineCountSeconds = bestSeconds([&] { lines = countLines(source); });

    std::printf("bench_highlighter: %.1f MB, %zu lines, %lld tokens\n", megabytes, lines, g_tokens);
    char figure[64];
    char reference[64];
    std::snprintf(figure, sizeof figure, "SyntaxHighlight %.1f MB/s", megabytes / highlightSeconds);
    std::snprintf(reference, sizeof reference, "memchr line count %.1f MB/s",
                  megabytes / lineCountSeconds);
    // Line-count time over highlight time equals highlight throughput over line-count throughput.
    // For example, 0.02 s against 0.05 s gives 0.40, which meets the 0.35 aim; a miss exits with
    // status 1.
    return bench::CheckAim("throughput", figure, reference, lineCountSeconds / highlightSeconds,
                           bench::Better::AtLeast, kAim)
               ? 0
               : 1;
}

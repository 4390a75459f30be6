/*
 * Builds each input from a parent, which is a seed or an earlier accepted input, by a few random
 * changes. Next hands out the seeds first, then copies what Parent picks and has Mutate change it
 * up to eight times. Keep adds to the pool that Parent draws on. All choices come from one
 * generator, so the seed and the order of calls decide the sequence.
 */
#include "fuzz/readers/mutator.h"

#include <climits>

namespace fuzz {
namespace {

// Count stays last, as it is the number of kinds to choose from. Repeat is the one that the switch
// leaves to its default.
enum class Mutation { FlipBit, SetByte, SetWord, SetNumber, Erase, Truncate, InsertToken, Splice, Repeat, Count };

// Values where 32-bit sums and signs turn over: 4294967292 plus 4 wraps to 0.
constexpr uint32_t kEdgeWords[] = {0, 1, 4, INT32_MAX, uint32_t{INT32_MAX} + 1, UINT32_MAX - 3, UINT32_MAX};
constexpr const char* kEdgeNumbers[] = {"",           "0",        "1",        "-1",         "2147483647",
                                        "4294967295", "7fffffff", "80000000", "4294967296", "18446744073709551616"};

// Adds whole pieces, so the result may pass the size: 3 bytes repeated to 7 give 9. An empty piece
// would never get there and gives nothing.
std::string Repeated(std::string_view piece, size_t size) {
    std::string repeated;
    while (!piece.empty() && repeated.size() < size) repeated += piece;
    return repeated;
}

// Starting inside a number replaces only the rest of it: "a=120;" from index 3 with "-1" becomes
// "a=1-1;". Digits that reach the end of the input are replaced up to there.
void SetNumber(std::string& input, size_t from, const char* number) {
    constexpr char kDigits[] = "0123456789";

    const size_t start = input.find_first_of(kDigits, from);
    if (start != input.npos) input.replace(start, input.find_first_not_of(kDigits, start) - start, number);
}

// Near the end fewer than four bytes are left to replace, and the input grows.
void SetWord(std::string& input, size_t place, uint32_t word) {
    input.replace(place, sizeof word, reinterpret_cast<const char*>(&word), sizeof word);
}

}  // namespace

std::string Mutator::Next() {
    constexpr size_t kMaxMutations = 8;

    if (m_seedsGiven < m_target.seeds.size()) return m_target.seeds[m_seedsGiven++];
    std::string input = Parent();
    for (size_t count = m_random.Length(kMaxMutations); count > 0; --count) Mutate(input);
    // Mutations may outgrow the limit on the way; only the result is cut. Seeds are returned above
    // without a cut.
    return input.substr(0, m_target.maxSize);
}

// Once the pool is full, a new input replaces a random one.
void Mutator::Keep(const std::string& accepted) {
    constexpr size_t kMaxKept = 256;
    constexpr size_t kMaxKeptSize = 4096;

    if (accepted.size() > kMaxKeptSize) return;
    (m_kept.size() < kMaxKept ? m_kept.emplace_back() : m_random.Among(m_kept)) = accepted;
}

// Needs at least one seed, because Among takes a remainder by the number of choices. The reference
// holds until Keep changes the pool.
const std::string& Mutator::Parent() {
    return m_kept.empty() || m_random.OneIn(2) ? m_random.Among(m_target.seeds) : m_random.Among(m_kept);
}

void Mutator::Mutate(std::string& input) {
    const size_t place = m_random.UpTo(input.size());
    const size_t length = m_random.Length(input.size() - place);
    // Gives the place a byte to work on, also in an empty input. The length is at least 1 even
    // when nothing was left.
    if (place == input.size()) input.push_back('\0');

    switch (static_cast<Mutation>(m_random.Below(static_cast<size_t>(Mutation::Count)))) {
        case Mutation::FlipBit: input[place] = static_cast<char>(input[place] ^ 1 << m_random.Below(CHAR_BIT)); break;
        case Mutation::SetByte: input[place] = static_cast<char>(m_random.UpTo(UCHAR_MAX)); break;
        case Mutation::SetWord:
            SetWord(input, place, m_random.OneIn(2) ? m_random.Among(kEdgeWords) : m_random.Length(input.size()));
            break;
        case Mutation::SetNumber: SetNumber(input, place, m_random.Among(kEdgeNumbers)); break;
        case Mutation::Erase: input.erase(place, length); break;
        case Mutation::Truncate: input.resize(place); break;
        case Mutation::InsertToken: input.insert(place, m_random.Among(m_target.tokens)); break;
        case Mutation::Splice: {
            const std::string& other = Parent();
            // The start may be the other input's end, which inserts nothing, and a length beyond
            // that end is cut to it.
            input.insert(place, other, m_random.UpTo(other.size()), length);
            break;
        }
        default: {
            const std::string piece = m_random.OneIn(2) ? m_random.Among(m_target.tokens) : input.substr(place, length);
            input.insert(place, Repeated(piece, m_random.Length(m_target.maxSize)));
        }
    }
}

}  // namespace fuzz

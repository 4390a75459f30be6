#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorsc::netcore {

// Takes the data out of a chunked body, however the receives cut it. It keeps nothing but an unfinished size line.
class ChunkDecoder {
public:
    enum class Fault { None, NoCarriageReturn, NoLineFeed, BadSize, LongSizeLine };

    static constexpr size_t kMaxSizeLineLength = size_t{4} * 1024;

    // Takes one step's bytes off the front of `input` and gives the data among them, which may be none. To be called
    // until the input is used up, the body has ended or there is a fault; after those it takes nothing more.
    std::string_view Next(std::string_view& input);

    // The size line of the last chunk has been read. Trailers and the final CR LF are left in the input.
    bool HasEnded() const noexcept { return m_state == State::Ended; }

    Fault GetFault() const noexcept { return m_fault; }
    const std::string& GetSizeLine() const noexcept { return m_sizeLine; }

private:
    enum class State { SizeLine, Data, CarriageReturn, LineFeed, Ended };

    void ReadSizeLine(std::string_view& input);
    std::string_view ReadData(std::string_view& input) noexcept;
    void Expect(std::string_view& input, char byte, State next, Fault otherwise) noexcept;

    State m_state = State::SizeLine;
    Fault m_fault = Fault::None;
    std::string m_sizeLine;
    size_t m_left = 0;  // Of the current chunk's data.
};

}  // namespace zorsc::netcore

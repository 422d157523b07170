#pragma once
// HttpResponseReader: reads one HTTP/1.x response from the bytes of a connection as they arrive,
// with no socket of its own. The body goes to a sink piece by piece and is never held whole;
// what the reader keeps (the line being read and one header value) never exceeds
// kMaxHeaderBytes, whatever arrives. One reader per response, used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

// Why a response was refused.
enum class ResponseFault {
    None,
    NotHttp,            // the status line is not "HTTP/1.x nnn ..."
    HeaderTooLarge,     // a header section or a single line over kMaxHeaderBytes
    BadHeader,          // a header line with a stray CR
    BadContentLength,   // not a plain decimal, too large, or two differing values
    BadTransferCoding,  // a transfer coding other than chunked
    BadChunk,           // a malformed or overflowing chunk size, or no line end after the data
    NotSuccess,         // a complete header with a status other than 2xx (redirects included)
    Truncated,          // the connection ended before the response was complete
    SinkStopped,        // the sink refused a piece of the body
};

class HttpResponseReader {
public:
    enum class State { Reading, Complete, Failed };
    // Receives each piece of the body in order; returning false stops the reader.
    using BodySink = std::function<bool(const char* data, std::size_t size)>;

    static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

    explicit HttpResponseReader(BodySink sink);

    // Reads the next bytes of the connection. Once the response is complete or has failed,
    // further bytes are ignored.
    State feed(const char* data, std::size_t size);
    State feed(std::string_view bytes) { return feed(bytes.data(), bytes.size()); }
    // The connection has ended: a body without a length is complete now, anything else that is
    // still being read is truncated.
    State finish();

    State state() const { return m_state; }
    ResponseFault fault() const { return m_fault; }
    // The status of the final response; 0 until its status line is read.
    int statusCode() const { return m_status; }
    // Bytes the reader holds at the moment (the sink's pieces are not counted).
    std::size_t bufferedBytes() const { return m_line.size() + m_headerValue.size(); }

private:
    enum class Stage {
        StatusLine,
        Headers,
        LengthBody,
        BodyToEnd,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        Trailers,
        Done,
    };

    State fail(ResponseFault fault);
    std::size_t consume(const char* data, std::size_t size);
    std::size_t consumeBody(const char* data, std::size_t size);
    std::size_t consumeLine(const char* data, std::size_t size);
    void checkPartialLine();
    void handleLine(std::string_view line);
    void handleStatusLine(std::string_view line);
    void handleHeaderLine(std::string_view line);
    void commitHeader();
    void beginBody();
    void handleChunkSizeLine(std::string_view line);
    void startSection(Stage stage);

    BodySink m_sink;
    State m_state = State::Reading;
    ResponseFault m_fault = ResponseFault::None;
    Stage m_stage = Stage::StatusLine;
    std::string m_line;              // the line being read, without its end
    std::size_t m_sectionBytes = 0;  // bytes of the current header section or chunk-size line
    bool m_headerIsLength = false;   // the header being read: Content-Length or Transfer-Encoding
    std::string m_headerValue;       // its value so far; folded lines extend it
    bool m_haveHeader = false;
    int m_status = 0;
    std::optional<std::uint64_t> m_contentLength;
    int m_chunkedCodings = 0;
    bool m_otherCoding = false;
    std::uint64_t m_remaining = 0;  // bytes left of the body or of the current chunk
};

}  // namespace updater

// Text layout: greedy line filling, word by word.
#include "platform/render/text_layout.h"

namespace render {
namespace {

// Length of the UTF-8 sequence that starts with byte `b` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// Splits a word wider than maxWidth at character boundaries; every piece holds at least one
// character, so the loop always advances.
void BreakWord(std::string_view word, int maxWidth, const MeasureText& measure, std::vector<std::string>& lines) {
  while (!word.empty()) {
    size_t end = std::min(SequenceLength(static_cast<unsigned char>(word[0])), word.size());
    while (end < word.size()) {
      const size_t next = std::min(end + SequenceLength(static_cast<unsigned char>(word[end])), word.size());
      if (measure(word.substr(0, next)) > maxWidth) break;
      end = next;
    }
    lines.emplace_back(word.substr(0, end));
    word.remove_prefix(end);
  }
}

void WrapParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  bool lineOpen = false;
  size_t pos = 0;
  while (pos <= paragraph.size()) {
    size_t space = paragraph.find(' ', pos);
    if (space == std::string_view::npos) space = paragraph.size();
    const std::string_view word = paragraph.substr(pos, space - pos);
    pos = space + 1;
    if (word.empty()) continue;  // runs of spaces collapse
    std::string candidate = lineOpen ? line + " " + std::string(word) : std::string(word);
    if (!lineOpen || measure(candidate) <= maxWidth) {
      line = std::move(candidate);
      lineOpen = true;
    } else {
      lines.push_back(std::move(line));
      line = std::string(word);
    }
    if (measure(line) > maxWidth) {
      // A single word too wide for a line: split it, keep its last piece open.
      std::vector<std::string> pieces;
      BreakWord(line, maxWidth, measure, pieces);
      for (size_t i = 0; i + 1 < pieces.size(); ++i) lines.push_back(std::move(pieces[i]));
      line = pieces.empty() ? std::string() : std::move(pieces.back());
    }
  }
  lines.push_back(std::move(line));  // an empty paragraph still takes a line
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t newline = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    if (maxWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      WrapParagraph(paragraph, maxWidth, measure, lines);
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace render

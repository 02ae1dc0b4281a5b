#include "frontend/gl/line_breaking.h"

#include "frontend/gl/text_script.h"

#include <algorithm>
#include <iterator>

namespace frontend::gl {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The positions a line may end at and the clusters a word may be cut between, found once; then
// each line's reach (the most of the text from its start that fits) by doubling and halving over
// the clusters, so that no span measured is much longer than the line it makes.
class LineBreaker {
public:
    LineBreaker(std::u32string_view text, int maxWidth, LineMeasure& measure)
        : text_(text), maxWidth_(maxWidth), measure_(measure) {
        for (std::size_t i = 1; i <= text_.size(); ++i) {
            if (i == text_.size() || canBreakBefore(i)) {
                breaks_.push_back(i);
            }
            if (i == text_.size() || !isCombiningMark(text_[i])) {
                clusterEnds_.push_back(i);
            }
        }
    }

    std::vector<LineSpan> lines() {
        if (text_.empty()) {
            return {LineSpan{}};
        }
        std::vector<LineSpan> lines;
        std::size_t start = 0;
        while (start < text_.size()) {
            const std::size_t end = lineEnd(start);
            lines.push_back({start, trimmedEnd(start, end)});
            start = skipSpaces(end);
        }
        keepTheLastLineCompany(lines);
        return lines;
    }

private:
    std::size_t skipSpaces(std::size_t at) const {
        while (at < text_.size() && isBreakingSpace(text_[at])) {
            ++at;
        }
        return at;
    }

    std::size_t trimmedEnd(std::size_t start, std::size_t end) const {
        while (end > start && isBreakingSpace(text_[end - 1])) {
            --end;
        }
        return end;
    }

    bool canBreakBefore(std::size_t i) const {
        const char32_t before = text_[i - 1];
        const char32_t after = text_[i];
        if (isCombiningMark(after) || forbidsBreakBefore(after) || forbidsBreakAfter(before)) {
            return false;
        }
        if (isBreakingSpace(before) && !isBreakingSpace(after)) {
            return true;
        }
        return breaksBetweenCharacters(before) || breaksBetweenCharacters(after);
    }

    bool fits(std::size_t start, std::size_t end) const {
        return maxWidth_ <= 0 || measure_.width(start, trimmedEnd(start, end)) <= maxWidth_;
    }

    // The first cluster end after `start`, as an index into clusterEnds_.
    std::size_t firstClusterAfter(std::size_t start) const {
        return static_cast<std::size_t>(std::upper_bound(clusterEnds_.begin(), clusterEnds_.end(), start) -
                                        clusterEnds_.begin());
    }

    // The furthest cluster end from `start` that fits, or `start` when not even one cluster does.
    std::size_t reach(std::size_t start) const {
        const std::size_t first = firstClusterAfter(start);
        const std::size_t last = clusterEnds_.size() - 1;
        if (!fits(start, clusterEnds_[first])) {
            return start;
        }
        std::size_t good = first;
        std::size_t step = 1;
        std::size_t bad = last + 1;
        while (good < last) {
            const std::size_t probe = std::min(good + step, last);
            if (!fits(start, clusterEnds_[probe])) {
                bad = probe;
                break;
            }
            good = probe;
            step *= 2;
        }
        while (bad - good > 1) {
            const std::size_t middle = good + (bad - good) / 2;
            (fits(start, clusterEnds_[middle]) ? good : bad) = middle;
        }
        return clusterEnds_[good];
    }

    // Where the line starting at `start` ends: the last break within its reach; inside the first
    // word, between clusters, when that word alone is too wide (at least one cluster a line).
    std::size_t lineEnd(std::size_t start) const {
        if (maxWidth_ <= 0) {
            return text_.size();
        }
        const std::size_t furthest = reach(start);
        if (furthest == text_.size()) {
            return furthest;
        }
        const auto after = std::upper_bound(breaks_.begin(), breaks_.end(), start);
        auto within = std::upper_bound(after, breaks_.end(), furthest);
        // A break whose spaces alone stick out past the reach still fits: they are not drawn.
        while (within != breaks_.end() && trimmedEnd(start, *within) <= furthest) {
            ++within;
        }
        if (within != after) {
            return *std::prev(within);
        }
        return furthest > start ? furthest : clusterEnds_[firstClusterAfter(start)];
    }

    // Characters of a line that are not closing punctuation.
    std::size_t standingCharacters(const LineSpan& line) const {
        std::size_t count = 0;
        for (std::size_t i = line.start; i < line.end; ++i) {
            count += forbidsBreakBefore(text_[i]) || isCombiningMark(text_[i]) ? 0 : 1;
        }
        return count;
    }

    // A last line of one character ("次。") reads as a slip: break the line before one place
    // earlier where what moves down still fits and the line before keeps something.
    void keepTheLastLineCompany(std::vector<LineSpan>& lines) const {
        if (lines.size() < 2 || standingCharacters(lines.back()) != 1) {
            return;
        }
        LineSpan& before = lines[lines.size() - 2];
        LineSpan& last = lines.back();
        const auto candidate = std::lower_bound(breaks_.begin(), breaks_.end(), before.end);
        if (candidate == breaks_.begin()) {
            return;
        }
        const std::size_t earlier = *std::prev(candidate);
        if (earlier <= before.start || trimmedEnd(before.start, earlier) <= before.start || !fits(earlier, last.end)) {
            return;
        }
        before.end = trimmedEnd(before.start, earlier);
        last.start = earlier;
    }

    std::u32string_view text_;
    int maxWidth_;
    LineMeasure& measure_;
    std::vector<std::size_t> breaks_;
    std::vector<std::size_t> clusterEnds_;
};

}  // namespace

std::vector<LineSpan> breakLines(std::u32string_view paragraph, int maxWidth, LineMeasure& measure) {
    return LineBreaker(paragraph, maxWidth, measure).lines();
}

Paragraphs paragraphsOf(std::string_view utf8) {
    Paragraphs out;
    out.texts.emplace_back();
    std::size_t marks = 0;
    for (const char32_t c : decodeUtf8(utf8)) {
        std::u32string& paragraph = out.texts.back();
        if (isCombiningMark(c)) {
            if (++marks > MAX_CLUSTER_MARKS) {
                ++out.droppedMarks;
                continue;
            }
        } else {
            marks = 0;
        }
        if (c == U'\n') {
            out.texts.emplace_back();
        } else if (c == U'\t') {
            paragraph.push_back(U' ');
        } else if (c >= 0x20 && c != 0x7F) {
            paragraph.push_back(c);
        }
    }
    return out;
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07u;
        }
        // A length of 0 marks a byte that cannot lead. The size is checked before the loop, so a
        // sequence cut off by the end is not read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each trailing byte adds six bits: E4 BD A0 goes 4, 0x13D, 0x4F60.
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are as bad as broken bytes.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= smallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(valid ? c : REPLACEMENT);
        // Bad input skips one byte only, so a good character right behind it is still read: C0 41
        // gives a replacement and then "A", while C0 80 gives two replacements.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// Fills the trailing bytes with six bits each and the lead with the rest, so 0x4F60 becomes E4 BD
// A0. Expects code points up to 0x10FFFF, as decodeUtf8 gives.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace frontend::gl

// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SvgPicture.h"

#include "output/SvgPathData.h"
#include "surface/HiddenSegments.h"
#include "surface/PieceGroups.h"
#include "surface/RecordedSurface.h"

#include <algorithm>

namespace gyr {
namespace {

// The pixel picture's square pen: on the pixel for odd widths, on its
// corner for even ones, square at the ends of each run.
constexpr StrokePen kPicturePen{true, true};

// Path data longer than this goes on in another element: XML readers
// refuse attribute values of ten megabytes and more unless told otherwise.
constexpr std::size_t kMostPathBytes = std::size_t{1} << 20;

// The path elements of each group: its data in parts of at most about
// kMostPathBytes.
struct GroupData {
    std::vector<std::string> parts;
    SvgPathData open;
};

std::vector<GroupData> PathDataOf(const PageStrokes& strokes, const std::vector<bool>& hidden,
                                  const PieceGroups& grouped, SvgPictureReport& report)
{
    std::vector<GroupData> data(grouped.groups.size());
    ShownPieces pieces(hidden);
    std::size_t index = 0;
    for (const StrokeItem& item : strokes)
        pieces.walk(item, [&](const ShownPiece& piece) {
            GroupData& group = data[grouped.groupOfPiece[index++]];
            const PieceGroup& kind = grouped.groups[grouped.groupOfPiece[index - 1]];
            // Pieces of whole runs end square by the path's caps; the others
            // end flat where hidden segments break their run, and square
            // (moved out) where it ends.
            const bool flat = !kind.wholeRuns;
            group.open.addPolyline(piece.points, flat && piece.startsRun, flat && piece.endsRun,
                                   StrokePen::widthOf(piece.penWidth) * 0.5);
            if (group.open.size() >= kMostPathBytes)
                group.parts.push_back(group.open.take());
        });
    for (GroupData& group : data)
        if (!group.open.empty())
            group.parts.push_back(group.open.take());
    report.pieces = index;
    report.segments = pieces.segments();
    return data;
}

} // namespace

SvgTooLarge::SvgTooLarge(std::size_t elements)
    : std::runtime_error("an SVG document of " + std::to_string(elements) + " elements"), elements_(elements)
{
}

SvgPictureReport WriteSvgPicture(ByteSink& out, const SvgPage& page, const std::function<void(Surface&)>& draw)
{
    RecordedSurface recorded;
    draw(recorded);
    const std::size_t split = recorded.firstText();
    const PageStrokes strokes = recorded.strokes(0, split);

    SvgPictureReport report;
    const std::vector<bool> hidden =
        HiddenSearchPays(strokes) ? HiddenSegments(strokes, page.width, page.height, kPicturePen) : std::vector<bool>();
    report.hiddenSegments = static_cast<std::size_t>(std::count(hidden.begin(), hidden.end(), true));
    const PieceGroups grouped = GroupPieces(strokes, hidden, page.width, page.height);
    std::vector<GroupData> data = PathDataOf(strokes, hidden, grouped, report);

    // At most: every path in a group of its own pen width, two elements
    // for every other operation, and the document's own.
    std::size_t bound = 4 + 2 * recorded.size();
    for (const GroupData& group : data)
        bound += 2 * group.parts.size();
    if (bound > kMostSvgElements)
        throw SvgTooLarge(bound);

    SvgSurface svg(out, page.width, page.height, kWhite, page.textWidth, page.title, page.settings);
    std::size_t written = 0;
    const auto writeGroupsTo = [&](std::size_t end) {
        for (; written < end; ++written) {
            const PieceGroup& kind = grouped.groups[written];
            for (const std::string& part : data[written].parts)
                svg.strokePath(kind.colour, kind.penWidth, !kind.wholeRuns, part);
            data[written] = {};
        }
    };
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeItem& item = strokes[i];
        if (item.kind != StrokeItem::Rectangle)
            continue;
        writeGroupsTo(grouped.groupsBeforeItem[i]);
        svg.setPenWidth(item.penWidth);
        svg.setPenColour(item.pen);
        svg.setBrushColour(item.brush);
        svg.rectangle(item.x1, item.y1, item.x2, item.y2);
    }
    writeGroupsTo(grouped.groups.size());
    recorded.replayFrom(svg, split);
    svg.finish();
    report.elements = svg.elements();
    return report;
}

} // namespace gyr

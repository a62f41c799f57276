/*
 * Merges what a nested operation changed into the change of the operation that called it, so that
 * the windows follow both.
 */
#include "editing/state_change.h"

#include <iterator>

namespace hq {

// Flags combine by OR, so a part once asked for stays asked for. Messages and overlay elements are
// appended in order, without removing repeats. The picture source and the optional values take
// `other`'s value only when it has one, so the later operation wins. `other` is moved from.
StateChange& StateChange::operator+=(StateChange&& other) {
    messages.insert(messages.end(), std::make_move_iterator(other.messages.begin()),
                    std::make_move_iterator(other.messages.end()));
    overlayElements.insert(overlayElements.end(), other.overlayElements.begin(),
                           other.overlayElements.end());
    wholeOverlay = wholeOverlay || other.wholeOverlay;
    if (other.picture != PictureSource::Unchanged) picture = other.picture;
    pictureSize = pictureSize || other.pictureSize;
    graphicsSize = graphicsSize || other.graphicsSize;
    fileInformation = fileInformation || other.fileInformation;
    if (other.status) status = std::move(other.status);
    if (other.notice) notice = std::move(other.notice);
    if (other.scroll) scroll = other.scroll;
    zoom = zoom || other.zoom;
    if (other.edit) edit = std::move(other.edit);
    documentSaved = documentSaved || other.documentSaved;
    roadDirectionsAsked = roadDirectionsAsked || other.roadDirectionsAsked;
    mapFolderChanged = mapFolderChanged || other.mapFolderChanged;
    mapFilesChanged = mapFilesChanged || other.mapFilesChanged;
    selectCurrentMapFile = selectCurrentMapFile || other.selectCurrentMapFile;
    recentMapsChanged = recentMapsChanged || other.recentMapsChanged;
    conversionEnded = conversionEnded || other.conversionEnded;
    foldersSaved = foldersSaved || other.foldersSaved;
    problems = problems || other.problems;
    return *this;
}

} // namespace hq

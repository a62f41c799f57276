#include "editing/state_change.h"

#include <iterator>

namespace hq {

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
    if (other.scroll) scroll = other.scroll;
    zoom = zoom || other.zoom;
    if (other.edit) edit = std::move(other.edit);
    newDocument = newDocument || other.newDocument;
    documentSaved = documentSaved || other.documentSaved;
    documentUnsaved = documentUnsaved || other.documentUnsaved;
    openRoadWindow = openRoadWindow || other.openRoadWindow;
    mapFolderChanged = mapFolderChanged || other.mapFolderChanged;
    mapFilesChanged = mapFilesChanged || other.mapFilesChanged;
    selectCurrentMapFile = selectCurrentMapFile || other.selectCurrentMapFile;
    recentMapsChanged = recentMapsChanged || other.recentMapsChanged;
    mapNumberWindowDone = mapNumberWindowDone || other.mapNumberWindowDone;
    folderSettingsDone = folderSettingsDone || other.folderSettingsDone;
    problems = problems || other.problems;
    return *this;
}

} // namespace hq

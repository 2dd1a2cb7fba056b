#pragma once

#include "W58VersionCheck.h"

#include <QString>

#include <optional>

namespace w58::online {

// One catalogue the update window can fetch. Only the materials (0) and Forest (4) catalogues
// are installed; 1 to 3 are downloaded into tmp and nothing more.
struct CatalogueFile
{
    quint8 index = 0;
    QString shownName;     // empty for the Forest catalogue: the window keeps its label's own text
    QString fileName;      // the remote name, the name in tmp and the installed name
    QString schema;        // the name it is attached under; empty when not installed
    QString versionTable;  // the table of its version row (info_id 1) inside the store
    QString versionColumn; // the column of that row holding the installed version

    bool IsInstalled() const { return !schema.isEmpty(); }
};

// Indices 0 to 4; nullptr for any other.
const CatalogueFile* FindCatalogue(quint8 index);

// The size the markers announce for the catalogue (".C0" for 0, ".C4" for 4), nothing when
// they announce none.
std::optional<qint64> AnnouncedCatalogueSize(quint8 index, const VersionListing& listing);

// The installed catalogues (0 and 4) as the main window's first activation finds them.
struct InstalledCatalogues
{
    bool materials = false; // attached, its tables reachable by their plain names
    bool forest = false;
    QString message; // Hungarian, for the user: which catalogue is missing; empty when none is
};

// Attaches each installed catalogue that is not attached yet (the Forest store at the main
// window's first activation, the materials store when the opening found it missing or could not
// attach it), after putting back the copy an interrupted update left aside. A catalogue without
// its file, or whose file the engine can't attach (damaged, cut off, another key), stays
// unattached, no empty store is created in its place and the file is left as it is, and the
// message names it with the reason; the client goes on without it, and since it then has no
// installed version the catalogue update offers and installs the server's copy. Throws
// StoreError only when the store connection itself fails.
InstalledCatalogues AttachInstalledCatalogues();

struct CatalogueInstallResult
{
    bool ok = false;
    QString message; // Hungarian, for the user, when not ok
    QString version; // the version row of the catalogue now installed
};

// Puts the downloaded store in place of the installed one while the client runs. The file must
// have the expected size (when one is known), open with the store key, pass the engine's quick
// check and carry its version row; only then is the installed catalogue detached, the new file
// renamed over it and attached again under the same schema name. The old file keeps a second
// name aside until the new one answers, the new file takes the catalogue's name in one rename
// (the name never stands without a file), and the old one is renamed back over it when the new
// one fails to attach. A failure at any step leaves the old catalogue attached and working. Runs
// on any thread; the swap holds the connection's lock. Indices that are not installed succeed
// without doing anything.
CatalogueInstallResult InstallCatalogue(const CatalogueFile& catalogue, const QString& downloadedFile,
                                        std::optional<qint64> expectedSize);

// The version row of the catalogue as attached now; empty when it is not attached or can't be
// read, so that any version the server offers counts as newer (also the one the catalogue
// carried before it was damaged).
QString AttachedCatalogueVersion(const CatalogueFile& catalogue);

} // namespace w58::online

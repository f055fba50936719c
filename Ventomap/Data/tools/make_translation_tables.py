#!/usr/bin/env python3
"""Writes our German and French translation tables into the data folder:
German.lproj/WQZVStringsDE.xml and French.lproj/WQZVStringsFR.xml, and the
theme name tables Themes/ThemesStringsDE.xml and Themes/ThemesStringsFR.xml.

Each row below is an id (a string identifier, or a number that becomes
"STRID_" and six digits) with its English default, for reference, and the
German and French texts. Run it after changing a row; the output is
committed."""

from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

ROWS = [
    # Line, fill, shape and callout names.
    (6, "No Arrows", "Keine Pfeile", "Sans flèches"),
    (7, "No Fill", "Keine Füllung", "Sans remplissage"),
    (9, "Automatic", "Automatisch", "Automatique"),
    (10, "None", "Keine", "Aucune"),
    (11, "Line", "Linie", "Ligne"),
    (12, "Rectangle", "Rechteck", "Rectangle"),
    (13, "Rounded rectangle", "Abgerundetes Rechteck", "Rectangle arrondi"),
    (14, "Hexagon", "Sechseck", "Hexagone"),
    (15, "Octagon", "Achteck", "Octogone"),
    (16, "Circle", "Kreis", "Cercle"),
    (17, "Oval", "Oval", "Ovale"),
    (18, "Custom image", "Eigenes Bild", "Image personnalisée"),
    (25, "No Line", "Keine Linie", "Sans ligne"),
    (26, "Straight", "Gerade", "Droite"),
    (27, "Arc", "Bogen", "Arc"),
    (28, "Curve", "Kurve", "Courbe"),
    (29, "Elbow", "Winkel", "Coude"),
    (30, "Rounded Elbow", "Abgerundeter Winkel", "Coude arrondi"),
    (31, "Sheared Elbow", "Schräger Winkel", "Coude biseauté"),
    (32, "Angle", "Knick", "Angle"),
    (80, "Callout line", "Legendenlinie", "Ligne de légende"),
    (81, "Rectangle balloon", "Rechteckige Sprechblase", "Bulle rectangulaire"),
    (82, "Rounded balloon", "Abgerundete Sprechblase", "Bulle arrondie"),
    (83, "Oval ballon", "Ovale Sprechblase", "Bulle ovale"),
    (84, "Thought bubble", "Gedankenblase", "Bulle de pensée"),
    (85, "Highlight", "Hervorhebung", "Surbrillance"),
    (86, "Cloudy", "Wolke", "Nuage"),
    # Value formatting.
    ("FormatManagerDefaultCurrencySymbol", "$", "€", "€"),
    ("FormatManagerLMinSymbol", "m", "min", "min"),
    ("FormatManagerLHourSymbol", "h", "h", "h"),
    ("FormatManagerLDaySymbol", "d", "T", "j"),
    ("FormatManagerLWeekSymbol", "w", "W", "sem"),
    ("FormatManagerLMonthSymbol", "mo", "M", "mois"),
    ("FormatManagerMinSymbol", "m", "min", "min"),
    ("FormatManagerHourSymbol", "h", "h", "h"),
    ("FormatManagerDaySymbol", "d", "T", "j"),
    ("FormatManagerWeekSymbol", "w", "W", "sem"),
    ("FormatManagerMonthSymbol", "mo", "M", "mois"),
    ("FormatManagerResourceTypeMaterial", "Material", "Material", "Matériel"),
    ("FormatManagerResourceTypeWorker", "Worker", "Arbeitskraft", "Travail"),
    ("FormatManagerLinkTypeStartToStart", "Start to Start", "Anfang-Anfang", "Début à début"),
    ("FormatManagerLinkTypeStartToFinish", "Start to Finish", "Anfang-Ende", "Début à fin"),
    ("FormatManagerLinkTypeFinishToStart", "Finish to Start", "Ende-Anfang", "Fin à début"),
    ("FormatManagerLinkTypeFinishToFinish", "Finish to Finish", "Ende-Ende", "Fin à fin"),
    # Opening documents.
    ("IDS_UNSUPPORTED_VERSION",
     "Failed to open this file because it was created in a later version of Ventomap. \n"
     "Do you want to update Ventomap?",
     "Diese Datei wurde mit einer neueren Version von Ventomap erstellt und kann nicht geöffnet werden. \n"
     "Möchten Sie Ventomap aktualisieren?",
     "Impossible d'ouvrir ce fichier : il a été créé avec une version plus récente de Ventomap. \n"
     "Voulez-vous mettre à jour Ventomap ?"),
    ("IDS_MAP_WAS_RESTORED",
     "Your map was corrupted and then restored automatically.\nSome data loss is possible.",
     "Ihre Map war beschädigt und wurde automatisch wiederhergestellt.\nMöglicherweise sind Daten verloren gegangen.",
     "Votre carte était endommagée et a été restaurée automatiquement.\nUne perte de données est possible."),
    # Saving documents.
    ("KQ_SAVE_FILE_IS_READ_ONLY",
     "The file is read-only, so it was not replaced. Save the map under another name, or allow changes to the file "
     "first.",
     "Die Datei ist schreibgeschützt und wurde daher nicht ersetzt. Speichern Sie die Map unter einem anderen Namen, "
     "oder erlauben Sie zuerst Änderungen an der Datei.",
     "Le fichier est en lecture seule : il n'a pas été remplacé. Enregistrez la carte sous un autre nom, ou "
     "autorisez d'abord les modifications du fichier."),
    # Printing.
    ("IDS_PRINT_TEXT_NOTES_NOT_FOUND", "Notes were not found in the document",
     "Im Dokument wurden keine Notizen gefunden", "Aucune note n'a été trouvée dans le document"),
    ("KQ_PRINT_NO_PRINTER_INFO",
     "There is no printer information. Choose a printer and its paper before printing.",
     "Es sind keine Druckerinformationen vorhanden. Wählen Sie vor dem Drucken einen Drucker und sein Papier aus.",
     "Aucune information sur l'imprimante n'est disponible. Choisissez une imprimante et son papier avant "
     "d'imprimer."),
    ("KQ_PRINT_NO_PRINTABLE_AREA", "The margins leave no room to print on the paper.",
     "Die Ränder lassen auf dem Papier keinen Platz zum Drucken.",
     "Les marges ne laissent aucune place pour imprimer sur le papier."),
    ("KQ_PRINT_TOO_MANY_PAGES", "The map is too large to print at this size.",
     "Die Map ist zu groß, um in dieser Größe gedruckt zu werden.",
     "La carte est trop grande pour être imprimée à cette taille."),
]

# Marker symbol names, 450 + the symbol's number: (German, French).
SYMBOLS = [
    ("Idee!", "Idée !"), ("Zeitlich begrenzt", "Durée limitée"), ("Angehalten", "En attente"),
    ("Erledigt", "Terminé"), ("Abbrechen", "Annuler"), ("Fröhlich", "Content"), ("Neutral", "Neutre"),
    ("Traurig", "Triste"), ("Unglücklich", "Malheureux"), ("Wütend", "Furieux"),
    ("Hohe Priorität", "Priorité haute"), ("Normale Priorität", "Priorité normale"),
    ("Niedrige Priorität", "Priorité basse"), ("Verweis", "Référence"), ("In beide Richtungen", "Dans les deux sens"),
    ("Risiko", "Risque"), ("Fortschritt", "Progression"), ("Los", "Go"), ("Vorsichtig", "Prudence"),
    ("Möglichkeit", "Possibilité"), ("Achtung", "Attention"), ("Zur Diskussion", "À discuter"),
    ("Wichtig", "Important"), ("Unsicher", "Incertain"), ("Hohes Risiko", "Risque élevé"), ("Gefahr", "Danger"),
    ("Schlüssel", "Clé"), ("Information", "Information"), ("Stopp", "Stop"), ("Auf keinen Fall!", "Hors de question !"),
    ("Kostet viel", "Coûte cher"), ("Kostet viel", "Coûte cher"), ("Schwarzer Marker", "Marqueur noir"),
    ("Blauer Marker", "Marqueur bleu"), ("Grüner Marker", "Marqueur vert"), ("Violetter Marker", "Marqueur violet"),
    ("Oranger Marker", "Marqueur orange"), ("Roter Marker", "Marqueur rouge"), ("Gelber Marker", "Marqueur jaune"),
    ("Zurück", "Retour"), ("Sperren", "Verrouiller"), ("Entsperren", "Déverrouiller"), ("Merken", "À retenir"),
    ("Offen", "Ouvert"), ("Notiz", "Note"), ("Organisator", "Organisateur"), ("Liefern", "Livrer"),
    ("Untersuchen", "Examiner"), ("Brainstorming", "Remue-méninges"), ("Lesen", "À lire"), ("Ansehen", "Regarder"),
    ("Allen sagen", "Le dire à tous"), ("Braucht Zeit", "Prend du temps"), ("Aufmerksamkeit", "Vigilance"),
    ("Hinweis", "Remarque"), ("Notfall", "Urgence"), ("Pause machen", "Faire une pause"), ("Adresse", "Adresse"),
    ("Brief schreiben", "Écrire une lettre"), ("Im Internet suchen", "Chercher sur Internet"),
    ("Kontakt", "Contact"), ("Postfach", "Boîte aux lettres"), ("Besprechung", "Réunion"), ("Fax", "Fax"),
    ("Mobiltelefon", "Portable"), ("Anrufen", "Appeler"), ("Daumen hoch", "Pouce levé"),
    ("Daumen runter", "Pouce baissé"), ("OK", "OK"), ("Ressource", "Ressource"), ("Kunde", "Client"),
    ("Weitere Informationen", "Plus d'informations"), ("Trennen", "Déconnecter"), ("Foto", "Photo"),
    ("Datum", "Date"), ("Entscheidung", "Décision"), ("Regeln", "Réguler"), ("Gefällt mir", "J'adore"),
    ("Zu Fuß", "À pied"), ("Aussicht", "Perspective"), ("Überdenken", "À réfléchir"), ("Vorgangsbeginn", "Début de tâche"),
    ("Fertig (%): 10%", "Achevé (%) : 10 %"), ("Ein Viertel erledigt", "Quart effectué"),
    ("Fertig (%): 35%", "Achevé (%) : 35 %"), ("Zur Hälfte erledigt", "À moitié effectué"),
    ("Fertig (%): 65%", "Achevé (%) : 65 %"), ("Drei Viertel erledigt", "Trois quarts effectués"),
    ("Fertig (%): 90%", "Achevé (%) : 90 %"), ("Vorgang erledigt", "Tâche terminée"), ("Eins", "Un"),
    ("Zwei", "Deux"), ("Drei", "Trois"), ("Vier", "Quatre"), ("Fünf", "Cinq"), ("Sechs", "Six"), ("Sieben", "Sept"),
    ("Acht", "Huit"), ("Neun", "Neuf"), ("Null", "Zéro"),
]

# The shell's menus, palettes and panes, by string identifier; written
# after the symbol names.
SHELL_ROWS = [
    ('MKQ_MAIN_MENU_FILE', 'File', 'Ablage', 'Fichier'),
    ('MKQ_MAIN_MENU_EDIT', 'Edit', 'Bearbeiten', 'Édition'),
    ('MKQ_MAIN_MENU_INSERT', 'Insert', 'Einfügen', 'Insertion'),
    ('MKQ_MAIN_MENU_FORMAT', 'Format', 'Format', 'Format'),
    ('MKQ_MAIN_MENU_TOPIC', 'Topic', 'Thema', 'Sujet'),
    ('MKQ_MAIN_MENU_TOOLS', 'Tools', 'Werkzeuge', 'Outils'),
    ('MKQ_MAIN_MENU_MAP', 'Map', 'Map', 'Carte'),
    ('MKQ_MAIN_MENU_VIEW', 'View', 'Darstellung', 'Présentation'),
    ('MKQ_MAIN_MENU_WINDOW', 'Window', 'Fenster', 'Fenêtre'),
    ('MKQ_MAIN_MENU_HELP', 'Help', 'Hilfe', 'Aide'),
    ('MKQ_MAIN_MENU_VIEW_HIDE_TOOLBAR', 'Hide Toolbar', 'Symbolleiste ausblenden', 'Masquer la barre d’outils'),
    ('MKQ_MAIN_MENU_VIEW_SHOW_TOOLBAR', 'Show Toolbar', 'Symbolleiste einblenden', 'Afficher la barre d’outils'),
    ('MKQ_MAIN_MENU_VIEW_HIDE_PAGENAVIGATOR', 'Hide Page Navigator', 'Seitennavigator ausblenden', 'Masquer le navigateur de pages'),
    ('MKQ_MAIN_MENU_VIEW_SHOW_PAGENAVIGATOR', 'Show Page Navigator', 'Seitennavigator einblenden', 'Afficher le navigateur de pages'),
    ('MKQ_MAIN_MENU_VIEW_HIDE_CLIPART', 'Hide Clipart', 'Clipart ausblenden', 'Masquer les cliparts'),
    ('MKQ_MAIN_MENU_VIEW_SHOW_CLIPART', 'Show Clipart', 'Clipart einblenden', 'Afficher les cliparts'),
    ('MKQ_CLIPART_MODE_COLLECTIONS', 'Clipart', 'Clipart', 'Cliparts'),
    ('MKQ_CLIPART_MODE_PICTURES', 'My Pictures', 'Eigene Bilder', 'Mes images'),
    ('MKQ_CLIPART_CHOOSE_FOLDER', 'Folder…', 'Ordner…', 'Dossier…'),
    ('MKQ_CLIPART_CHOOSE_FOLDER_TITLE', 'Choose a Folder of Pictures', 'Bilderordner wählen', "Choisir un dossier d'images"),
    ('MKQ_CLIPART_IMAGES', 'Clipart Images', 'Clipart-Bilder', 'Images clipart'),
    ('MKQ_POPUP_CLIPART_INSERT_AS_PICTURE', 'Insert as Picture', 'Als Bild einfügen', 'Insérer comme image'),
    ('MKQ_POPUP_CLIPART_ADD_TO_TOPIC', 'Add to Topic', 'Zum Thema hinzufügen', 'Ajouter au sujet'),
    ('MKQ_POPUP_CLIPART_COPY', 'Copy Picture', 'Bild kopieren', "Copier l'image"),
    ('MKQ_MAIN_MENU_VIEW_MAPONLY', 'Map Only', 'Nur Map', 'Carte seule'),
    ('MKQ_MAIN_MENU_VIEW_OUTLINEONLY', 'Outline Only', 'Nur Gliederung', 'Plan seul'),
    ('MKQ_MAIN_MENU_VIEW_HIDE_NOTES', 'Hide Note', 'Notiz ausblenden', 'Masquer la note'),
    ('MKQ_MAIN_MENU_VIEW_SHOW_NOTES', 'Show Note', 'Notiz einblenden', 'Afficher la note'),
    ('MKQ_MAIN_MENU_TOOLS_HIDE_INSPECTOR', 'Hide Inspector', 'Informationen ausblenden', 'Masquer l’inspecteur'),
    ('MKQ_MAIN_MENU_TOOLS_SHOW_INSPECTOR', 'Show Inspector', 'Informationen einblenden', 'Afficher l’inspecteur'),
    ('MKQ_MAIN_MENU_TOOLS_HIDE_TOOLS', 'Hide Tools', 'Werkzeuge ausblenden', 'Masquer les outils'),
    ('MKQ_MAIN_MENU_TOOLS_SHOW_TOOLS', 'Show Tools', 'Werkzeuge einblenden', 'Afficher les outils'),
    ('MKQ_MAIN_MENU_FORMAT_HIDE_FONTS', 'Hide Fonts', 'Schriften ausblenden', 'Masquer les polices'),
    ('MKQ_MAIN_MENU_FORMAT_SHOW_FONTS', 'Show Fonts', 'Schriften einblenden', 'Afficher les polices'),
    ('MKQ_MAIN_MENU_MAP_STICKY_MODE', 'Automatic Placement', 'Automatische Platzierung', 'Placement automatique'),
    ('MKQ_MAIN_MENU_FORMAT_TEXT_ALIGN_LEFT', 'Align Left', 'Linksbündig', 'Aligner à gauche'),
    ('MKQ_MAIN_MENU_FORMAT_TEXT_CENTER', 'Center', 'Zentriert', 'Centrer'),
    ('MKQ_MAIN_MENU_FORMAT_TEXT_JUSTIFY', 'Justify', 'Blocksatz', 'Justifier'),
    ('MKQ_MAIN_MENU_FORMAT_TEXT_ALIGN_RIGHT', 'Align Right', 'Rechtsbündig', 'Aligner à droite'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BOLD', 'Bold', 'Fett', 'Gras'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_ITALIC', 'Italic', 'Kursiv', 'Italique'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_UNDERLINE', 'Underline', 'Unterstrichen', 'Souligné'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_COPY_STYLE', 'Copy Style', 'Stil kopieren', 'Copier le style'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_PASTE_STYLE', 'Paste Style', 'Stil einsetzen', 'Coller le style'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_KERN_DEFAULT', 'Use Default', 'Standard verwenden', 'Par défaut'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_KERN_NONE', 'Use None', 'Nicht verwenden', 'Aucun'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_KERN_TIGHTEN', 'Tighten', 'Enger', 'Resserrer'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_KERN_LOOSEN', 'Loosen', 'Weiter', 'Espacer'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE_DEFAULT', 'Use Default', 'Standard verwenden', 'Par défaut'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE_NONE', 'Use None', 'Nicht verwenden', 'Aucune'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE_ALL', 'Use All', 'Alle verwenden', 'Toutes'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_DEFAULT', 'Use Default', 'Standard verwenden', 'Par défaut'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_SUPERSCRIPT', 'Superscript', 'Hochgestellt', 'Exposant'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_SUBSCRIPT', 'Subscript', 'Tiefgestellt', 'Indice'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_RAISE', 'Raise', 'Anheben', 'Élever'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BASELINE_LOWER', 'Lower', 'Absenken', 'Abaisser'),
    ('MKQ_MAIN_MENU_FORMAT_FONT', 'Font', 'Schrift', 'Police'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_KERN', 'Kern', 'Unterschneidung', 'Crénage'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_LIGATURE', 'Ligature', 'Ligaturen', 'Ligatures'),
    ('MKQ_MAIN_MENU_FORMAT_FONT_BASELINE', 'Baseline', 'Grundlinie', 'Ligne de base'),
    ('MKQ_MAIN_MENU_FORMAT_TEXT', 'Text', 'Text', 'Texte'),
    ('KQ_FONTS_TITLE', 'Fonts', 'Schriften', 'Polices'),
    ('KQ_FONTS_TITLE_ONE', 'Fonts - %s', 'Schriften - %s', 'Polices - %s'),
    ('KQ_FONTS_TITLE_MULTIPLE', 'Fonts - Multiple Fonts', 'Schriften - Mehrere Schriften', 'Polices - Polices multiples'),
    ('KQ_FONTS_SIZE', '_Size:', '_Größe:', '_Taille :'),
    ('KQ_FONTS_UNDERLINE', '_Underline', '_Unterstrichen', '_Souligné'),
    ('KQ_FONTS_STRIKETHROUGH', 'S_trikethrough', '_Durchgestrichen', '_Barré'),
    ('KQ_FONTS_TEXT_COLOUR', 'Text _Colour…', 'Text_farbe …', '_Couleur du texte…'),
    ('KQ_FONTS_BACK_COLOUR', 'Text _Background…', 'Text_hintergrund …', '_Fond du texte…'),
    ('KQ_FONTS_APPLY', '_Apply', '_Anwenden', '_Appliquer'),
    ('KQ_FONTS_CLOSE', 'C_lose', '_Schließen', '_Fermer'),
    ('KQ_TEXT_COLOUR_TITLE', 'Text Colour', 'Textfarbe', 'Couleur du texte'),
    ('KQ_BACK_COLOUR_TITLE', 'Text Background Colour', 'Texthintergrundfarbe', 'Couleur du fond du texte'),
    ('MKQ_MAIN_MENU_TOPIC_ADD_SUBTOPIC', 'Add Subtopic', 'Unterthema hinzufügen', 'Ajouter un sous-sujet'),
    ('MKQ_ABOUT', 'About Ventomap', 'Über Ventomap', 'À propos de Ventomap'),
    ('MKQ_PREFERENCES', 'Preferences…', 'Einstellungen …', 'Préférences…'),
    ('KQ_PALETTE_INSPECTOR_TITLE', 'Format Inspector', 'Format-Inspektor', 'Inspecteur de format'),
    ('KQ_PALETTE_TOOLS_TITLE', 'Tools', 'Werkzeuge', 'Outils'),
    ('KQ_PALETTE_NOTES_TITLE', 'Text Note', 'Textnotiz', 'Note textuelle'),
    ('KQ_SPELLING_TITLE', 'Spelling', 'Rechtschreibung', 'Orthographe'),
    ('KQ_SPELLING_GUESSES', 'Guesses', 'Vorschläge', 'Suggestions'),
    ('KQ_SPELLING_CHANGE', '_Change', '_Ändern', '_Remplacer'),
    ('KQ_SPELLING_IGNORE', '_Ignore', '_Ignorieren', '_Ignorer'),
    ('KQ_SPELLING_FIND_NEXT', '_Find Next', '_Weitersuchen', '_Suivant'),
    ('KQ_SPELLING_CLOSE', 'C_lose', '_Schließen', '_Fermer'),
]

TABLES = [("German.lproj/WQZVStringsDE.xml", 2), ("French.lproj/WQZVStringsFR.xml", 3)]

# Shown names of our map style themes: the id is the name a theme file
# holds (its file's base name), English as it stands. The name of the theme
# a first run selects ("Default", IDS_DEFAULT_THEME_NAME) is also its
# file's name, so that string stays untranslated in the tables above.
THEMES = [
    ("Default", "Standard", "Par défaut"),
    ("Ocean", "Ozean", "Océan"),
    ("Bold", "Kräftig", "Audacieux"),
    ("Classic", "Klassisch", "Classique"),
    ("Forest", "Wald", "Forêt"),
    ("Sunset", "Abendrot", "Coucher de soleil"),
    ("Pastel", "Pastell", "Pastel"),
    ("Monochrome", "Einfarbig", "Monochrome"),
    ("Business", "Geschäftlich", "Professionnel"),
]

THEME_TABLES = [("Themes/ThemesStringsDE.xml", 1), ("Themes/ThemesStringsFR.xml", 2)]


def key(id_):
    return "STRID_%06d" % id_ if isinstance(id_, int) else id_


def entries(column):
    for row in ROWS:
        yield key(row[0]), row[column]
    assert len(SYMBOLS) == 100
    for number, texts in enumerate(SYMBOLS):
        yield key(450 + number), texts[column - 2]
    for row in SHELL_ROWS:
        yield row[0], row[column]


def write(path, rows):
    lines = ["<?xml version='1.0' encoding='utf-8'?>", "<Strings>"]
    lines += ["\t<String id=%s>%s</String>" % (quoteattr(k), escape(v)) for k, v in rows]
    lines.append("</Strings>")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    data = Path(__file__).resolve().parent.parent
    for name, column in TABLES:
        write(data / name, entries(column))
    for name, column in THEME_TABLES:
        write(data / name, ((row[0], row[column]) for row in THEMES))

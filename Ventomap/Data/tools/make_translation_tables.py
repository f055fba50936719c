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

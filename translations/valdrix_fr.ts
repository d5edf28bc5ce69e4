<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Choisir le lecteur</translation>
    </message>
    <message>
        <source>Select the folder where to find the file(s)</source>
        <translation>Choisir le dossier contenant le(s) fichier(s)</translation>
    </message>
    <message>
        <source>File(s) in selected folder</source>
        <translation>Fichier(s) du dossier choisi</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Ext. :</translation>
    </message>
    <message>
        <source>File Extension Mask</source>
        <translation>Masque d'extension de fichier</translation>
    </message>
    <message>
        <source>Add all &amp;incl text</source>
        <translation>Tous avec &amp;texte</translation>
    </message>
    <message>
        <source>Add all files including subdirectories containing special searchstring in SELECTED folder</source>
        <translation>Ajouter tous les fichiers, sous-dossiers compris, du dossier CHOISI qui contiennent un texte donné</translation>
    </message>
    <message>
        <source>&amp;Add ALL</source>
        <translation>&amp;Tout</translation>
    </message>
    <message>
        <source>Add ALL files including subdirectories in SELECTED folder</source>
        <translation>Ajouter TOUS les fichiers, sous-dossiers compris, du dossier CHOISI</translation>
    </message>
    <message>
        <source>Add &amp;Selected</source>
        <translation>&amp;Sélection</translation>
    </message>
    <message>
        <source>Add selected file(s) from the list above to Find/Replace list</source>
        <translation>Ajouter le(s) fichier(s) choisi(s) ci-dessus à la liste de remplacement</translation>
    </message>
    <message>
        <source>Find/Replace Options</source>
        <translation>Options Rechercher/Remplacer</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Enlarge FIND text box</source>
        <translation>Agrandir la zone RECHERCHER</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>Enlarge REPLACE text box</source>
        <translation>Agrandir la zone REMPLACER</translation>
    </message>
    <message>
        <source>Insert text  to find in your page(s)</source>
        <translation>Saisir le texte à rechercher dans vos pages</translation>
    </message>
    <message>
        <source>Insert text  to replace in your page(s)</source>
        <translation>Saisir le texte de remplacement pour vos pages</translation>
    </message>
    <message>
        <source>Open/Save/Use a Template </source>
        <translation>Ouvrir/enregistrer/utiliser un modèle</translation>
    </message>
    <message>
        <source>Match Case when searching</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>&amp;Find/Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>Finds and Replaces text in any text document</source>
        <translation>Recherche et remplace du texte dans tout document texte</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Reverses Find/Replace</source>
        <translation>Annule la recherche/le remplacement</translation>
    </message>
    <message>
        <source>Document text:</source>
        <translation>Texte du document :</translation>
    </message>
    <message>
        <source>Text/Code of the highlighted file</source>
        <translation>Texte/code du fichier sélectionné</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>View code in browser</source>
        <translation>Voir le code</translation>
    </message>
    <message>
        <source>Replace List</source>
        <translation>Liste de remplacement</translation>
    </message>
    <message>
        <source>List of file(s) to be changed</source>
        <translation>Liste des fichiers à modifier</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Removes ALL files in list</source>
        <translation>Retire TOUS les fichiers de la liste</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Removes selected file(s)</source>
        <translation>Retire le(s) fichier(s) choisi(s)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>End the program</source>
        <translation>Quitte le programme</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Add ALL files in Subdirs.....</source>
        <translation>&amp;Ajouter tous les fichiers des sous-dossiers.....</translation>
    </message>
    <message>
        <source>&amp;Including Textsearch</source>
        <translation>&amp;Avec recherche de texte</translation>
    </message>
    <message>
        <source>&amp;No Textsearch</source>
        <translation>&amp;Sans recherche de texte</translation>
    </message>
    <message>
        <source>&amp;Print file</source>
        <translation>&amp;Imprimer le fichier</translation>
    </message>
    <message>
        <source>&amp;Version Check</source>
        <translation>&amp;Vérifier la version</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Clear Editbox</source>
        <translation>Vider la zone de saisie</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>R&amp;emplacer</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Show Stats at Bottom</source>
        <translation>Afficher les statistiques en bas</translation>
    </message>
    <message>
        <source>Case Sensitive Matching</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Run in &amp;Safe mode</source>
        <translation>Exécuter en mode &amp;sûr</translation>
    </message>
    <message>
        <source>Run in &amp;Replace mode</source>
        <translation>Exécuter en mode &amp;remplacement</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>&amp;Log events</source>
        <translation>&amp;Journaliser les événements</translation>
    </message>
    <message>
        <source>&amp;View logfile</source>
        <translation>&amp;Voir le journal</translation>
    </message>
    <message>
        <source>Clear logfile</source>
        <translation>Vider le journal</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Us...</source>
        <translation>De &amp;nous...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>View File in Internal Viewer</source>
        <translation>Voir le fichier dans la visionneuse interne</translation>
    </message>
</context>
</TS>

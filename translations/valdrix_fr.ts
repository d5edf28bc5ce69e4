<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>Drives</source>
        <translation>Lecteurs</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files in folder</source>
        <translation>Fichiers du dossier</translation>
    </message>
    <message>
        <source>File extension mask</source>
        <translation>Masque d&apos;extension de fichier</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Modèles</translation>
    </message>
    <message>
        <source>Enlarge Find box</source>
        <translation>Agrandir la zone Rechercher</translation>
    </message>
    <message>
        <source>Enlarge Replace box</source>
        <translation>Agrandir la zone Remplacer</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Texte du document</translation>
    </message>
    <message>
        <source>Enlarge document text</source>
        <translation>Agrandir le texte du document</translation>
    </message>
    <message>
        <source>Replace list</source>
        <translation>Liste de remplacement</translation>
    </message>
</context>
<context>
    <name>AuxPictures</name>
    <message>
        <source>Find &amp; replace across web pages</source>
        <translation>Rechercher &amp; remplacer dans les pages web</translation>
    </message>
</context>
<context>
    <name>BoxText</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Device I/O error</source>
        <translation>Erreur d’entrée/sortie du périphérique</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erreur d’accès au chemin/fichier</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Chemin introuvable</translation>
    </message>
    <message>
        <source>The file could not be written</source>
        <translation>Le fichier n’a pas pu être écrit</translation>
    </message>
</context>
<context>
    <name>BrowserPreview</name>
    <message>
        <source>Unable to write &apos;%1&apos; : %2 (Error %3). Nothing has been opened.</source>
        <translation>Impossible d’écrire &apos;%1&apos; : %2 (erreur %3). Rien n’a été ouvert.</translation>
    </message>
    <message>
        <source>There is no file text within the Document Text Box!</source>
        <translation>La zone Texte du document ne contient aucun texte de fichier !</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Finds and replaces in the files and folders named, as the main window&apos;s run does.</source>
        <translation>Recherche et remplace dans les fichiers et dossiers nommés, comme le fait la fenêtre principale.</translation>
    </message>
    <message>
        <source>Puts the Find text back where the Replace text stands, as the main window&apos;s undo does.</source>
        <translation>Remet le texte recherché là où se trouve le texte de remplacement, comme l’annulation de la fenêtre principale.</translation>
    </message>
    <message>
        <source>Lists the runs that rewrote files, newest first, each with its number.</source>
        <translation>Liste les passes qui ont réécrit des fichiers, la plus récente d’abord, chacune avec son numéro.</translation>
    </message>
    <message>
        <source>Shows what a run changed (RUN [FILE]) as a unified diff.</source>
        <translation>Montre ce qu’une passe a modifié (PASSE [FICHIER]) sous forme de diff unifié.</translation>
    </message>
    <message>
        <source>Takes back a run (RUN [FILE...]) where its files still hold what it wrote.</source>
        <translation>Annule une passe (PASSE [FICHIER...]) là où ses fichiers contiennent encore ce qu’elle a écrit.</translation>
    </message>
    <message>
        <source>Commands (without a window; &apos;valdrix COMMAND --help&apos; for their options):</source>
        <translation>Commandes (sans fenêtre ; &apos;valdrix COMMANDE --help&apos; pour leurs options) :</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: not a regular file or folder, left out</source>
        <translation>%1 : ni un fichier ordinaire ni un dossier, ignoré</translation>
    </message>
    <message>
        <source>Finds and replaces the same text in many web pages at once.</source>
        <translation>Recherche et remplace le même texte dans de nombreuses pages web à la fois.</translation>
    </message>
    <message>
        <source>Files to put on the replace list, in this order; a folder opens in the browser (the last one named).</source>
        <translation>Fichiers à mettre dans la liste de remplacement, dans cet ordre ; un dossier s’ouvre dans le navigateur (le dernier nommé).</translation>
    </message>
    <message>
        <source>[file|folder...]</source>
        <translation>[fichier|dossier...]</translation>
    </message>
    <message>
        <source>Try &apos;valdrix --help&apos;.</source>
        <translation>Essayez &apos;valdrix --help&apos;.</translation>
    </message>
    <message>
        <source>%1: the replace list is full, left out</source>
        <translation>%1 : la liste de remplacement est pleine, ignoré</translation>
    </message>
    <message>
        <source>The options go after the command: valdrix %1 [options] ...</source>
        <translation>Les options se placent après la commande : valdrix %1 [options] ...</translation>
    </message>
    <message>
        <source>unknown command: %1</source>
        <translation>commande inconnue : %1</translation>
    </message>
    <message>
        <source>%1: no such file or folder</source>
        <translation>%1 : fichier ou dossier introuvable</translation>
    </message>
    <message>
        <source>%1: %2, left out</source>
        <translation>%1 : %2, ignoré</translation>
    </message>
</context>
<context>
    <name>DiffView</name>
    <message>
        <source>⋯ 1 unchanged line ⋯</source>
        <translation>⋯ 1 ligne inchangée ⋯</translation>
    </message>
    <message>
        <source>⋯ %1 unchanged lines ⋯</source>
        <translation>⋯ %1 lignes inchangées ⋯</translation>
    </message>
</context>
<context>
    <name>EnlargedBox</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Enlarged Find Box</source>
        <translation>Zone Rechercher agrandie</translation>
    </message>
    <message>
        <source>Enlarged Replace Box</source>
        <translation>Zone Remplacer agrandie</translation>
    </message>
</context>
<context>
    <name>FilePreview</name>
    <message>
        <source> (first %1 MB shown)</source>
        <translation> (les %1 premiers Mo)</translation>
    </message>
    <message>
        <source>Document text: (%1)</source>
        <translation>Texte du document : (%1)</translation>
    </message>
</context>
<context>
    <name>FolderScan</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>La liste est pleine. Abandon de la recherche...</translation>
    </message>
    <message>
        <source>Would you like to Add to your current list?</source>
        <translation>Ajouter à la liste actuelle ?</translation>
    </message>
</context>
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
        <translation>Masque d&apos;extension de fichier</translation>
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
        <translation>T&amp;out</translation>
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
        <translation>&amp;Défaire</translation>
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
        <translation>R&amp;etirer</translation>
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
    <message>
        <source>Logfile has been deleted!</source>
        <translation>Le journal a été supprimé !</translation>
    </message>
    <message>
        <source>Logfile does not exist so can not be deleted!</source>
        <translation>Le journal n’existe pas et ne peut donc pas être supprimé !</translation>
    </message>
    <message>
        <source>Running Mode: SAFE</source>
        <translation>Mode : SÛR</translation>
    </message>
    <message>
        <source>Running Mode: REPLACE</source>
        <translation>Mode : REMPLACEMENT</translation>
    </message>
    <message>
        <source># Files in replace list: </source>
        <translation># Fichiers dans la liste : </translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>A&amp;rrêter</translation>
    </message>
    <message>
        <source># Files scanned: </source>
        <translation># Fichiers examinés : </translation>
    </message>
    <message>
        <source># Replacements made: </source>
        <translation># Remplacements : </translation>
    </message>
    <message>
        <source>The log is kept in %1</source>
        <translation>Le journal se trouve dans %1</translation>
    </message>
    <message>
        <source># Files in replace list:</source>
        <translation># Fichiers dans la liste :</translation>
    </message>
    <message>
        <source># Files scanned:</source>
        <translation># Fichiers examinés :</translation>
    </message>
    <message>
        <source># Replacements made:</source>
        <translation># Remplacements :</translation>
    </message>
    <message>
        <source>Run &amp;History...</source>
        <translation>&amp;Historique des passes...</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>About....</source>
        <translation>À propos....</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Made by the Valdrix team.</source>
        <translation>Réalisé par l’équipe Valdrix.</translation>
    </message>
    <message>
        <source>Design:</source>
        <translation>Conception :</translation>
    </message>
    <message>
        <source>The Valdrix team</source>
        <translation>L’équipe Valdrix</translation>
    </message>
    <message>
        <source>Programming:</source>
        <translation>Réalisation :</translation>
    </message>
    <message>
        <source>The Valdrix founding engineers</source>
        <translation>Les fondateurs de Valdrix</translation>
    </message>
    <message>
        <source>Homepage: </source>
        <translation>Site web : </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Codefinder...</source>
        <translation>Recherche de code...</translation>
    </message>
    <message>
        <source>Found Code.</source>
        <translation>Code trouvé.</translation>
    </message>
    <message>
        <source>Select Action.</source>
        <translation>Choisissez une action.</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>&amp;Passer</translation>
    </message>
    <message>
        <source>&amp;Always Change</source>
        <translation>&amp;Toujours</translation>
    </message>
    <message>
        <source>Found code in: </source>
        <translation>Code trouvé dans : </translation>
    </message>
    <message>
        <source>Codefinder... %1</source>
        <translation>Recherche de code... %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Scan</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Scanning for files........</source>
        <translation>Recherche........</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
</context>
<context>
    <name>Form6</name>
    <message>
        <source>Check for Upgrades</source>
        <translation>Rechercher une mise à jour</translation>
    </message>
    <message>
        <source>You are currently using:</source>
        <translation>Vous utilisez actuellement :</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Do you want to check for upgrades?</source>
        <translation>Rechercher une mise à jour ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Version on-line:</source>
        <translation>En ligne :</translation>
    </message>
    <message>
        <source>Do you want to Download the latest version?</source>
        <translation>Télécharger la dernière version ?</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Yes, check for upgrades</source>
        <translation>Oui, rechercher une mise à jour</translation>
    </message>
    <message>
        <source>Yes, download the latest version</source>
        <translation>Oui, télécharger la dernière version</translation>
    </message>
</context>
<context>
    <name>OpenWithShell</name>
    <message>
        <source>No application is associated with the specified file for this operation</source>
        <translation>Aucune application n’est associée au fichier indiqué pour cette opération</translation>
    </message>
    <message>
        <source>Unable to load &apos;%1&apos; : %2 (Error %3)</source>
        <translation>Impossible de charger &apos;%1&apos; : %2 (erreur %3)</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>%1.%2 Build: %3</source>
        <translation>%1.%2 build : %3</translation>
    </message>
</context>
<context>
    <name>ReplaceList</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>File already on the Extended List. Add it anyway?</source>
        <translation>Le fichier est déjà dans la liste. L’ajouter quand même ?</translation>
    </message>
    <message>
        <source>Add File...</source>
        <translation>Ajouter un fichier...</translation>
    </message>
    <message>
        <source>You have no files listed to remove!</source>
        <translation>La liste ne contient aucun fichier à retirer !</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the file(s)?</source>
        <translation>Voulez-vous vraiment retirer le(s) fichier(s) ?</translation>
    </message>
    <message>
        <source>You have no files on the List to Clear!</source>
        <translation>La liste ne contient aucun fichier à vider !</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the file?</source>
        <translation>Voulez-vous vraiment retirer le fichier ?</translation>
    </message>
</context>
<context>
    <name>ReviewModel</name>
    <message>
        <source>File / Line</source>
        <translation>Fichier / Ligne</translation>
    </message>
    <message>
        <source>Folder / Text</source>
        <translation>Dossier / Texte</translation>
    </message>
    <message>
        <source>Hits / Change</source>
        <translation>Occurrences / Modification</translation>
    </message>
</context>
<context>
    <name>RunMessages</name>
    <message>
        <source>The Find text is not a valid regular expression: %1 (at position %2).</source>
        <translation>Le texte recherché n’est pas une expression régulière valide : %1 (à la position %2).</translation>
    </message>
    <message>
        <source>The Replace text refers to group %1, which the Find text does not have.</source>
        <translation>Le texte de remplacement renvoie au groupe %1, que le texte recherché n’a pas.</translation>
    </message>
    <message>
        <source>The Replace text refers to the group &quot;%1&quot;, which the Find text does not have.</source>
        <translation>Le texte de remplacement renvoie au groupe « %1 », que le texte recherché n’a pas.</translation>
    </message>
    <message>
        <source>You are about to find/replace code in ALL your files on your list.<byte value="xd"/>
Continue?</source>
        <translation>Vous allez rechercher et remplacer du code dans TOUS les fichiers de votre liste.<byte value="xd"/>
Continuer ?</translation>
    </message>
    <message>
        <source>You are about to Undo replacements in ALL the files on your list.<byte value="xd"/>
Continue?</source>
        <translation>Vous allez annuler les remplacements dans TOUS les fichiers de votre liste.<byte value="xd"/>
Continuer ?</translation>
    </message>
    <message>
        <source>No Search and Replace entered!</source>
        <translation>Aucun texte à rechercher ni à remplacer saisi !</translation>
    </message>
    <message>
        <source>No Search and Replace text entered!</source>
        <translation>Aucun texte à rechercher ni à remplacer saisi !</translation>
    </message>
    <message>
        <source>No files added to list!.</source>
        <translation>Aucun fichier dans la liste !</translation>
    </message>
    <message>
        <source>Undo puts plain text back: turn off Regular Expressions to undo a run.</source>
        <translation>Défaire remet du texte brut : désactivez Expressions régulières pour défaire une passe.</translation>
    </message>
    <message>
        <source>File too big!</source>
        <translation>Fichier trop volumineux !</translation>
    </message>
    <message>
        <source>Unable to open file. File may be corrupt..</source>
        <translation>Impossible d’ouvrir le fichier. Il est peut-être endommagé..</translation>
    </message>
    <message>
        <source>Error #: %1 has occured</source>
        <translation>L’erreur n° %1 s’est produite</translation>
    </message>
    <message>
        <source>The logfile cannot be written: logging stops for this run.</source>
        <translation>Le journal ne peut pas être écrit : la journalisation s’arrête pour cette passe.</translation>
    </message>
    <message>
        <source>Code not found. No replacements have been done!</source>
        <translation>Code introuvable. Aucun remplacement n’a été fait !</translation>
    </message>
    <message>
        <source>Code found and %1 replacements would have been done!</source>
        <translation>Code trouvé : %1 remplacements auraient été faits !</translation>
    </message>
    <message>
        <source>Code found and %1 replacements have been done!</source>
        <translation>Code trouvé : %1 remplacements ont été faits !</translation>
    </message>
    <message>
        <source>File written, but its folder could not be synced (Error #: %1).</source>
        <translation>Fichier écrit, mais son dossier n’a pas pu être synchronisé (erreur n° %1).</translation>
    </message>
    <message>
        <source>The file now holds part of its new text: its old text could not be put back yet. A copy of it is kept beside the file and put back at the next start.</source>
        <translation>Le fichier contient maintenant une partie de son nouveau texte : son ancien texte n’a pas encore pu être remis. Une copie en est gardée à côté du fichier et sera remise au prochain démarrage.</translation>
    </message>
    <message>
        <source>The pattern is too complex for this page; it is left as it was.</source>
        <translation>Le motif est trop complexe pour cette page ; elle reste telle quelle.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was read; it is left as that program saved it.</source>
        <translation>%1 a été modifié par un autre programme depuis sa lecture ; il reste tel que ce programme l’a enregistré.</translation>
    </message>
    <message>
        <source>Code was found in %1 file(s), but their new text could not be written (see the messages before).</source>
        <translation>Du code a été trouvé dans %1 fichier(s), mais leur nouveau texte n’a pas pu être écrit (voir les messages précédents).</translation>
    </message>
    <message>
        <source>a backslash at the end of a text (write \\ for one)</source>
        <translation>une barre oblique inverse à la fin d’un texte (écrivez \\ pour une)</translation>
    </message>
    <message>
        <source>unknown escape \%1 (\t, \n, \r, \\ and \# are known)</source>
        <translation>séquence d’échappement inconnue \%1 (connues : \t, \n, \r, \\ et \#)</translation>
    </message>
    <message>
        <source>(set: %1, %2 pairs)</source>
        <translation>(jeu : %1, %2 paires)</translation>
    </message>
    <message>
        <source>%1 of %2: %3 → %4</source>
        <translation>%1 sur %2 : %3 → %4</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>pas du texte UTF-8</translation>
    </message>
    <message>
        <source>no tab between the Find and the Replace text</source>
        <translation>pas de tabulation entre le texte à chercher et le texte de remplacement</translation>
    </message>
    <message>
        <source>more than one tab (write a tab in a text as \t)</source>
        <translation>plus d’une tabulation (écrivez une tabulation dans un texte \t)</translation>
    </message>
    <message>
        <source>the Find text is empty</source>
        <translation>le texte à chercher est vide</translation>
    </message>
    <message>
        <source>%1: no pairs (one a line: the Find text, a tab, the Replace text)</source>
        <translation>%1 : aucune paire (une par ligne : le texte à chercher, une tabulation, le texte de remplacement)</translation>
    </message>
    <message>
        <source>too big for a set</source>
        <translation>trop grand pour un jeu</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1 : illisible : %2</translation>
    </message>
    <message>
        <source>Undo cannot take back a replace set: choose Clear Set first, or take the run back from the Run History.</source>
        <translation>Annuler ne peut pas défaire un jeu de remplacements : choisissez d’abord « Effacer le jeu », ou défaites la passe depuis l’historique des passes.</translation>
    </message>
    <message>
        <source>Review Before Writing does not take a replace set: choose Clear Set or turn the review off.</source>
        <translation>La relecture avant écriture ne prend pas de jeu de remplacements : choisissez « Effacer le jeu » ou désactivez la relecture.</translation>
    </message>
    <message>
        <source>The set&apos;s pair %1 cannot be used. %2</source>
        <translation>La paire %1 du jeu est inutilisable. %2</translation>
    </message>
    <message>
        <source>File written, but the copy of its old content beside it could not be removed: %1. It is removed at the next start.</source>
        <translation>Fichier écrit, mais la copie de son ancien contenu à côté n’a pas pu être supprimée : %1. Elle sera supprimée au prochain démarrage.</translation>
    </message>
    <message>
        <source>The run history cannot keep what the pages held (Error #: %1): the run goes on as chosen, but it cannot be taken back.</source>
        <translation>L’historique ne peut pas garder ce que contenaient les pages (Error #: %1) : la passe continue comme choisi, mais elle ne pourra pas être annulée.</translation>
    </message>
</context>
<context>
    <name>SearchOptions</name>
    <message>
        <source>&amp;Regular Expressions</source>
        <translation>Expressions &amp;régulières</translation>
    </message>
    <message>
        <source>&amp;Whole Words</source>
        <translation>&amp;Mots entiers</translation>
    </message>
    <message>
        <source>Skip &amp;Binary Files</source>
        <translation>Ignorer les fichiers &amp;binaires</translation>
    </message>
    <message>
        <source>E&amp;xclude...</source>
        <translation>E&amp;xclure...</translation>
    </message>
    <message>
        <source>&amp;Preserve Case</source>
        <translation>&amp;Conserver la casse</translation>
    </message>
    <message>
        <source>File &amp;Filters...</source>
        <translation>&amp;Filtres de fichiers...</translation>
    </message>
    <message>
        <source>Re&amp;view Before Writing</source>
        <translation>&amp;Vérifier avant d&apos;écrire</translation>
    </message>
    <message>
        <source>Replace &amp;Set...</source>
        <translation>&amp;Jeu de remplacements...</translation>
    </message>
    <message>
        <source>&amp;Clear Set</source>
        <translation>&amp;Effacer le jeu</translation>
    </message>
</context>
<context>
    <name>TextBoxCommands</name>
    <message>
        <source>All Files (*.*);;Text Files (*.Txt);;HTML Pages (*.html);;HTML Pages (*.htm)</source>
        <translation>Tous les fichiers (*.*);;Fichiers texte (*.Txt);;Pages HTML (*.html);;Pages HTML (*.htm)</translation>
    </message>
    <message>
        <source>You canceled! Nothing has been saved!</source>
        <translation>Annulé ! Rien n’a été enregistré !</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>The Box is Empty. Nothing Saved!</source>
        <translation>La zone est vide. Rien n’a été enregistré !</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>You Saved the file:</source>
        <translation>Fichier enregistré :</translation>
    </message>
    <message>
        <source>It was written as UTF-8: the text holds characters that the Latin-1 of the file it came from cannot hold.</source>
        <translation>Il a été écrit en UTF-8 : le texte contient des caractères que le Latin-1 du fichier d’origine ne peut pas contenir.</translation>
    </message>
</context>
<context>
    <name>TextToolbar</name>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
</context>
<context>
    <name>TextWindow</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open </source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>View in Browser</source>
        <translation>Voir dans le navigateur</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. Please use an external web browser for viewing these pages.</source>
        <translation>Le fichier Windows SHDOCVW.DLL n’est pas correctement installé dans le dossier système de Windows. Veuillez utiliser un navigateur web externe pour afficher ces pages.</translation>
    </message>
</context>
<context>
    <name>TransferErrors</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Incompatibilité de type</translation>
    </message>
    <message>
        <source>Invalid property value:resume next</source>
        <translation>Valeur de propriété non valide : reprise au suivant</translation>
    </message>
    <message>
        <source>Unable to open internet handle.</source>
        <translation>Impossible d’ouvrir le handle Internet.</translation>
    </message>
    <message>
        <source>Unable to open URL</source>
        <translation>Impossible d’ouvrir l’URL</translation>
    </message>
    <message>
        <source>URL is malformed</source>
        <translation>L’URL est mal formée</translation>
    </message>
    <message>
        <source>Protocol not supported for this method</source>
        <translation>Protocole non pris en charge pour cette méthode</translation>
    </message>
    <message>
        <source>Unable to connect to remote host</source>
        <translation>Impossible de se connecter à l’hôte distant</translation>
    </message>
    <message>
        <source>No remote computer is specified</source>
        <translation>Aucun ordinateur distant n’est indiqué</translation>
    </message>
    <message>
        <source>Unable to complete request</source>
        <translation>Impossible de terminer la requête</translation>
    </message>
    <message>
        <source>You must execute an operation before retrieving data</source>
        <translation>Vous devez exécuter une opération avant de récupérer des données</translation>
    </message>
    <message>
        <source>Unable to retrieve data</source>
        <translation>Impossible de récupérer les données</translation>
    </message>
    <message>
        <source>FTP command failed</source>
        <translation>Échec de la commande FTP</translation>
    </message>
    <message>
        <source>Cannot coerce type</source>
        <translation>Impossible de convertir le type</translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation>Délai de la requête dépassé</translation>
    </message>
    <message>
        <source>Not a valid or supported command</source>
        <translation>Commande non valide ou non prise en charge</translation>
    </message>
    <message>
        <source>Invalid operation  argument</source>
        <translation>Argument d’opération non valide</translation>
    </message>
    <message>
        <source>Still executing last request</source>
        <translation>La dernière requête est encore en cours</translation>
    </message>
    <message>
        <source>This call is not valid for an FTP connection</source>
        <translation>Cet appel n’est pas valide pour une connexion FTP</translation>
    </message>
    <message>
        <source>Out of handles</source>
        <translation>Plus de handles disponibles</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Délai dépassé</translation>
    </message>
    <message>
        <source>Extended error.</source>
        <translation>Erreur étendue.</translation>
    </message>
    <message>
        <source>Internal error.</source>
        <translation>Erreur interne.</translation>
    </message>
    <message>
        <source>Invalid URL.</source>
        <translation>URL non valide.</translation>
    </message>
    <message>
        <source>Unrecognized scheme</source>
        <translation>Schéma non reconnu</translation>
    </message>
    <message>
        <source>Name not resolved.</source>
        <translation>Nom non résolu.</translation>
    </message>
    <message>
        <source>Protocol not found.</source>
        <translation>Protocole introuvable.</translation>
    </message>
    <message>
        <source>Invalid option.</source>
        <translation>Option non valide.</translation>
    </message>
    <message>
        <source>Bad option length.</source>
        <translation>Longueur d’option incorrecte.</translation>
    </message>
    <message>
        <source>Option not settable</source>
        <translation>Option non modifiable</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Incorrect User name.</source>
        <translation>Nom d’utilisateur incorrect.</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Mot de passe incorrect.</translation>
    </message>
    <message>
        <source>Login failure.</source>
        <translation>Échec de la connexion.</translation>
    </message>
    <message>
        <source>Invalid operaion.</source>
        <translation>Opération non valide.</translation>
    </message>
    <message>
        <source>Operation cancelled.</source>
        <translation>Opération annulée.</translation>
    </message>
    <message>
        <source>Incorrect handle type.</source>
        <translation>Type de handle incorrect.</translation>
    </message>
    <message>
        <source>Incorrect handle state.</source>
        <translation>État de handle incorrect.</translation>
    </message>
    <message>
        <source>Not a proxy.</source>
        <translation>Pas un proxy.</translation>
    </message>
    <message>
        <source>Registry value not found.</source>
        <translation>Valeur de registre introuvable.</translation>
    </message>
    <message>
        <source>Bad registry parameter.</source>
        <translation>Paramètre de registre incorrect.</translation>
    </message>
    <message>
        <source>No direct access.</source>
        <translation>Pas d’accès direct.</translation>
    </message>
    <message>
        <source>No context.</source>
        <translation>Pas de contexte.</translation>
    </message>
    <message>
        <source>No callback.</source>
        <translation>Pas de rappel.</translation>
    </message>
    <message>
        <source>Request pending.</source>
        <translation>Requête en attente.</translation>
    </message>
    <message>
        <source>Incorrect format.</source>
        <translation>Format incorrect.</translation>
    </message>
    <message>
        <source>Item not found.</source>
        <translation>Élément introuvable.</translation>
    </message>
    <message>
        <source>Cannot connect.</source>
        <translation>Connexion impossible.</translation>
    </message>
    <message>
        <source>Connection aborted.</source>
        <translation>Connexion interrompue.</translation>
    </message>
    <message>
        <source>Connection reset.</source>
        <translation>Connexion réinitialisée.</translation>
    </message>
    <message>
        <source>Force entry.</source>
        <translation>Saisie forcée.</translation>
    </message>
    <message>
        <source>Invalid proxy reques</source>
        <translation>Requête de proxy non valide</translation>
    </message>
    <message>
        <source>Would block.</source>
        <translation>Bloquerait.</translation>
    </message>
    <message>
        <source>Handle exists.</source>
        <translation>Le handle existe déjà.</translation>
    </message>
    <message>
        <source>Security certificate date invalid.</source>
        <translation>Date du certificat de sécurité non valide.</translation>
    </message>
    <message>
        <source>Security certificate number invalid.</source>
        <translation>Numéro du certificat de sécurité non valide.</translation>
    </message>
    <message>
        <source>HTTPS to HTTP on redirect.</source>
        <translation>Redirection de HTTPS vers HTTP.</translation>
    </message>
    <message>
        <source>Mixed security</source>
        <translation>Sécurité mixte</translation>
    </message>
    <message>
        <source>Change post is not secure</source>
        <translation>La modification de l’envoi n’est pas sécurisée</translation>
    </message>
    <message>
        <source>Post is non-secure.</source>
        <translation>L’envoi n’est pas sécurisé.</translation>
    </message>
    <message>
        <source>Client authorization certificate needed.</source>
        <translation>Certificat d’autorisation du client requis.</translation>
    </message>
    <message>
        <source>Invalid client authorization.</source>
        <translation>Autorisation du client non valide.</translation>
    </message>
    <message>
        <source>Client Authorization not set up.</source>
        <translation>Autorisation du client non configurée.</translation>
    </message>
    <message>
        <source>Async thread failed.</source>
        <translation>Échec du thread asynchrone.</translation>
    </message>
    <message>
        <source>Redirect scheme change.</source>
        <translation>Changement de schéma à la redirection.</translation>
    </message>
    <message>
        <source>FTP: transfer in progress.</source>
        <translation>FTP : transfert en cours.</translation>
    </message>
    <message>
        <source>Connection dropped.</source>
        <translation>Connexion perdue.</translation>
    </message>
    <message>
        <source>Gopher: protocol error.</source>
        <translation>Gopher : erreur de protocole.</translation>
    </message>
    <message>
        <source>Gopher: not a file.</source>
        <translation>Gopher : pas un fichier.</translation>
    </message>
    <message>
        <source>Gopher: data error.</source>
        <translation>Gopher : erreur de données.</translation>
    </message>
    <message>
        <source>Gopher: end of data.</source>
        <translation>Gopher : fin des données.</translation>
    </message>
    <message>
        <source>Gopher: invalid locator.</source>
        <translation>Gopher : localisateur non valide.</translation>
    </message>
    <message>
        <source>Gopher: incorrect locator type.</source>
        <translation>Gopher : type de localisateur incorrect.</translation>
    </message>
    <message>
        <source>Gopher: not Gopher plus.</source>
        <translation>Gopher : pas Gopher+.</translation>
    </message>
    <message>
        <source>Gopher: attribute not found.</source>
        <translation>Gopher : attribut introuvable.</translation>
    </message>
    <message>
        <source>Gopher:unknown locator.</source>
        <translation>Gopher : localisateur inconnu.</translation>
    </message>
    <message>
        <source>HTTP: header not found.</source>
        <translation>HTTP : en-tête introuvable.</translation>
    </message>
    <message>
        <source>HTTP: downlevel server.</source>
        <translation>HTTP : serveur de niveau inférieur.</translation>
    </message>
    <message>
        <source>HTTP: invalid server response.</source>
        <translation>HTTP : réponse du serveur non valide.</translation>
    </message>
    <message>
        <source>HTTP: invalid header.</source>
        <translation>HTTP : en-tête non valide.</translation>
    </message>
    <message>
        <source>HTTP: invalid query request.</source>
        <translation>HTTP : requête non valide.</translation>
    </message>
    <message>
        <source>HTTP:Header alread exists.</source>
        <translation>HTTP : l’en-tête existe déjà.</translation>
    </message>
    <message>
        <source>HTTP: redirect failed.</source>
        <translation>HTTP : échec de la redirection.</translation>
    </message>
    <message>
        <source>Security channel error.</source>
        <translation>Erreur du canal sécurisé.</translation>
    </message>
    <message>
        <source>Unable to cache file.</source>
        <translation>Impossible de mettre le fichier en cache.</translation>
    </message>
</context>
<context>
    <name>VersionFile</name>
    <message>
        <source>Version: %1.%2  Build: %3</source>
        <translation>Version : %1.%2  build : %3</translation>
    </message>
</context>
<context>
    <name>fileadd</name>
    <message>
        <source>TextSearch</source>
        <translation>Recherche de texte</translation>
    </message>
    <message>
        <source>Search for:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Program only adds files that have the text inserted here</source>
        <translation>Seuls les fichiers contenant le texte saisi ici sont ajoutés</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>NOTE: </source>
        <translation>REMARQUE : </translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>NOTE that all files from this directory, including subdirectories: </source>
        <translation>REMARQUE : tous les fichiers de ce dossier, sous-dossiers compris : </translation>
    </message>
    <message>
        <source> will be added to the list</source>
        <translation> seront ajoutés à la liste</translation>
    </message>
</context>
<context>
    <name>foot</name>
    <message>
        <source>Save Header, Footer.....</source>
        <translation>Enregistrer en-tête, pied de page.....</translation>
    </message>
    <message>
        <source>Default(*.tpl)</source>
        <translation>Par défaut(*.tpl)</translation>
    </message>
    <message>
        <source>Find/Replace templates</source>
        <translation>Modèles Rechercher/Remplacer</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Replace:</source>
        <translation>Remplacer :</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Utiliser</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>&amp;Enregistrer sous...</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Utiliser</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>Co&amp;pier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
</context>
<context>
    <name>frmDocTxt</name>
    <message>
        <source>Document Text </source>
        <translation>Texte du document</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Create New</source>
        <translation>Créer un nouveau</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Texte du document</translation>
    </message>
    <message>
        <source>View in &amp;Browser</source>
        <translation>&amp;Navigateur</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>frmExclude</name>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <source>Folders and files to leave out, separated by ; (a pattern with / is a path below the scanned folder):</source>
        <translation>Dossiers et fichiers à ignorer, séparés par ; (un motif contenant / est un chemin sous le dossier parcouru) :</translation>
    </message>
    <message>
        <source>Respect .gitignore files</source>
        <translation>Respecter les fichiers .gitignore</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>frmFileFilters</name>
    <message>
        <source>File Filters</source>
        <translation>Filtres de fichiers</translation>
    </message>
    <message>
        <source>&amp;Larger than:</source>
        <translation>Plus &amp;grand que :</translation>
    </message>
    <message>
        <source>&amp;Smaller than:</source>
        <translation>Plus &amp;petit que :</translation>
    </message>
    <message>
        <source>Modified &amp;after:</source>
        <translation>&amp;Modifié après le :</translation>
    </message>
    <message>
        <source>Modified &amp;before:</source>
        <translation>Modifié a&amp;vant le :</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>%1 size</source>
        <translation>%1 : taille</translation>
    </message>
    <message>
        <source>%1 unit</source>
        <translation>%1 : unité</translation>
    </message>
    <message>
        <source>%1 date</source>
        <translation>%1 : date</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>Run History</source>
        <translation>Historique des passes</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Passe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Find → Replace</source>
        <translation>Rechercher → Remplacer</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Replacements</source>
        <translation>Remplacements</translation>
    </message>
    <message>
        <source>Can be taken back</source>
        <translation>Annulable</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Take back this run</source>
        <translation>Annuler cette passe</translation>
    </message>
    <message>
        <source>Take back this file</source>
        <translation>Annuler pour ce fichier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Taken back by run %1</source>
        <translation>Annulé par la passe %1</translation>
    </message>
    <message>
        <source>In part: not every copy was kept</source>
        <translation>En partie : toutes les copies n’ont pas été gardées</translation>
    </message>
    <message>
        <source>No: too big for the history</source>
        <translation>Non : trop volumineux pour l’historique</translation>
    </message>
    <message>
        <source>Yes (cut short)</source>
        <translation>Oui (tronqué)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>Takes back run %1: %2</source>
        <translation>Annule la passe %1 : %2</translation>
    </message>
    <message>
        <source>No run has rewritten a file yet.</source>
        <translation>Aucune passe n’a encore réécrit de fichier.</translation>
    </message>
    <message>
        <source>What this file held before run %1 was not kept: the run was too big for the history.</source>
        <translation>Ce que ce fichier contenait avant la passe %1 n’a pas été gardé : la passe était trop volumineuse pour l’historique.</translation>
    </message>
    <message>
        <source>This file is missing now.</source>
        <translation>Ce fichier est manquant maintenant.</translation>
    </message>
    <message>
        <source>This file is too large to be shown here.</source>
        <translation>Ce fichier est trop volumineux pour être affiché ici.</translation>
    </message>
    <message>
        <source>This file cannot be read now.</source>
        <translation>Ce fichier ne peut pas être lu maintenant.</translation>
    </message>
    <message>
        <source>As run %1 left it.</source>
        <translation>Tel que la passe %1 l’a laissé.</translation>
    </message>
    <message>
        <source>Holds again what it held before run %1.</source>
        <translation>Contient de nouveau ce qu’il contenait avant la passe %1.</translation>
    </message>
    <message>
        <source>Changed since run %1: shown as it is now.</source>
        <translation>Modifié depuis la passe %1 : affiché tel qu’il est maintenant.</translation>
    </message>
    <message>
        <source>Line breaks: %1.</source>
        <translation>Sauts de ligne : %1.</translation>
    </message>
    <message>
        <source>No differences.</source>
        <translation>Aucune différence.</translation>
    </message>
    <message>
        <source>“%1” has changed since run %2 wrote it.</source>
        <translation>« %1 » a été modifié depuis que la passe %2 l’a écrit.</translation>
    </message>
    <message>
        <source>Taking it back puts back what it held before run %1: what it holds now is lost, including the changes made to it since the run.</source>
        <translation>L’annulation remet ce qu’il contenait avant la passe %1 : ce qu’il contient maintenant est perdu, y compris les modifications faites depuis la passe.</translation>
    </message>
    <message>
        <source>These lines of it would be lost:</source>
        <translation>Ces lignes seraient perdues :</translation>
    </message>
    <message>
        <source>and %1 more lines</source>
        <translation>et %1 lignes de plus</translation>
    </message>
    <message>
        <source>Take this file back anyway?</source>
        <translation>Annuler quand même pour ce fichier ?</translation>
    </message>
    <message>
        <source>Run %1 is taken back.</source>
        <translation>La passe %1 est annulée.</translation>
    </message>
    <message>
        <source>Run %1 is taken back in part.</source>
        <translation>La passe %1 est annulée en partie.</translation>
    </message>
    <message>
        <source>Taken back: %1</source>
        <translation>Annulé : %1</translation>
    </message>
    <message>
        <source>Changed since the run, left alone: %1</source>
        <translation>Modifié depuis la passe, laissé tel quel : %1</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <translation>Manquant : %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Échec : %1</translation>
    </message>
    <message>
        <source>A file changed since the run can be taken back on its own with “Take back this file”.</source>
        <translation>Un fichier modifié depuis la passe peut être annulé seul avec «&#xa0;Annuler pour ce fichier&#xa0;».</translation>
    </message>
    <message>
        <source>Taken back, but their folder could not be synced: %1</source>
        <translation>Annulé, mais leur dossier n’a pas pu être synchronisé : %1</translation>
    </message>
    <message>
        <source>Not all: changed by another program after the run</source>
        <translation>Pas tout : modifié par un autre programme après la passe</translation>
    </message>
    <message>
        <source>What this file held before run %1 was changed by another program after the run: it cannot be taken back.</source>
        <translation>Ce que ce fichier contenait avant la passe %1 a été modifié par un autre programme après la passe : ce fichier ne peut pas être annulé.</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Files of the run</source>
        <translation>Fichiers de la passe</translation>
    </message>
    <message>
        <source>Changes in the file</source>
        <translation>Modifications du fichier</translation>
    </message>
</context>
<context>
    <name>frmLogView</name>
    <message>
        <source>View Logging File...</source>
        <translation>Voir le journal...</translation>
    </message>
    <message>
        <source>Clear/Delete</source>
        <translation>Vider/Supprimer</translation>
    </message>
    <message>
        <source>Clear Logfile</source>
        <translation>Vider le journal</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sauver</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Logfile has been deleted!</source>
        <translation>Le journal a été supprimé !</translation>
    </message>
    <message>
        <source>Logfile does not exist so can not be deleted!</source>
        <translation>Le journal n’existe pas et ne peut donc pas être supprimé !</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> Mo</translation>
    </message>
    <message>
        <source>Logfile does not exist. Using Valdrix with the logging option enabled will automatically create one for you!</source>
        <translation>Le journal n’existe pas. Valdrix en crée un automatiquement lorsque la journalisation est activée !</translation>
    </message>
    <message>
        <source>The logfile is too large to be shown whole (%1). Only its first %2 are shown here.</source>
        <translation>Le journal est trop volumineux pour être affiché en entier (%1). Seuls ses premiers %2 sont affichés ici.</translation>
    </message>
    <message>
        <source>&amp;View in Browser</source>
        <translation>&amp;Voir dans le navigateur</translation>
    </message>
</context>
<context>
    <name>frmReplaceSet</name>
    <message>
        <source>Replace Set</source>
        <translation>Jeu de remplacements</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>Enlarge FIND text box</source>
        <translation>Agrandir la zone RECHERCHER</translation>
    </message>
    <message>
        <source>Enlarge REPLACE text box</source>
        <translation>Agrandir la zone REMPLACER</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>R&amp;etirer</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>&amp;Monter</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Use &amp;this set</source>
        <translation>&amp;Utiliser ce jeu</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>unsaved</source>
        <translation>non enregistré</translation>
    </message>
    <message>
        <source>Open Replace Set</source>
        <translation>Ouvrir un jeu de remplacements</translation>
    </message>
    <message>
        <source>Save Replace Set As</source>
        <translation>Enregistrer le jeu de remplacements sous</translation>
    </message>
    <message>
        <source>The set could not be saved: %1</source>
        <translation>Le jeu n’a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>Pair %1 has no Find text.</source>
        <translation>La paire %1 n’a pas de texte à chercher.</translation>
    </message>
    <message>
        <source>Replace sets (*.set *.txt);;All files (*)</source>
        <translation>Jeux de remplacements (*.set *.txt);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>frmReview</name>
    <message>
        <source>Review Changes</source>
        <translation>Vérifier les modifications</translation>
    </message>
    <message>
        <source>Pages and their hits</source>
        <translation>Pages et leurs occurrences</translation>
    </message>
    <message>
        <source>Space checks or unchecks the page or hit; only checked hits are written.</source>
        <translation>Espace coche ou décoche la page ou l&apos;occurrence ; seules les occurrences cochées sont écrites.</translation>
    </message>
    <message>
        <source>What would be written to the page</source>
        <translation>Ce qui serait écrit dans la page</translation>
    </message>
    <message>
        <source>&amp;Write Checked</source>
        <translation>&amp;Écrire les cochées</translation>
    </message>
    <message>
        <source>Write Checked</source>
        <translation>Écrire les cochées</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 of %2 hits in %3 of %4 files</source>
        <translation>%1 sur %2 occurrences dans %3 sur %4 fichiers</translation>
    </message>
    <message>
        <source>This page cannot be read as it was searched (it changed since, or is gone): it will be left alone.</source>
        <translation>Cette page ne peut être lue telle qu&apos;elle a été parcourue (elle a changé depuis, ou a disparu) : elle reste telle quelle.</translation>
    </message>
    <message>
        <source>No hit of this page is checked: it stays as it is.</source>
        <translation>Aucune occurrence de cette page n&apos;est cochée : elle reste telle quelle.</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Valdrix and its logo are the property of the Valdrix team.</source>
        <translation>Valdrix et son logo sont la propriété de l’équipe Valdrix.</translation>
    </message>
    <message>
        <source>© 2026 The Valdrix team</source>
        <translation>© 2026 L’équipe Valdrix</translation>
    </message>
    <message>
        <source>Warning: copying this software, and using such copies, is against the law.</source>
        <translation>Avertissement : copier ce logiciel et utiliser de telles copies est illégal.</translation>
    </message>
</context>
</TS>
